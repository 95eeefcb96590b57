#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace brammelot {

// The text a failure box shows: the message, with a full stop added when it
// ends in a character whose code is above that of '.'.
[[nodiscard]] std::string failureText(std::string_view message);

// The modal failure box: application title, stop icon, one OK button.
void showFailure(QWidget* parent, std::string_view message);

} // namespace brammelot

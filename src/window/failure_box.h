#pragma once

#include "failure_text.h"

#include <string_view>

class QWidget;

namespace brammelot {

// The modal failure box: application title, stop icon, one OK button.
void showFailure(QWidget* parent, std::string_view message);

} // namespace brammelot

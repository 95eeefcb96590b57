#pragma once

#include "failure_box.h"
#include "string_grid.h"

#include <QWidget>

#include <exception>

namespace brammelot {

// Qt lets no exception cross its event loop, so each handler is delivered
// through here: a failure ends the handler, cancels a drag in progress and is
// shown in the failure box; then the program goes on with the next event.
// Answers whether the handler ran to its end.
template <class Handler>
bool deliverGuarded(QWidget* window, Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& failure) {
        for (StringGrid* grid : window->findChildren<StringGrid*>())
            grid->cancelDrag();
        showFailure(window, failure.what());
        return false;
    }
}

} // namespace brammelot

/*
 * Turns Qt's arrow, Home, End and page keys into grid keys. Ctrl is left to
 * StringGrid::keyPressEvent, which moves nothing when the answer is empty.
 */
#include "grid_keys.h"

#include <Qt>

namespace brammelot {

std::optional<GridKey> gridKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Left: return GridKey::Left;
    case Qt::Key_Right: return GridKey::Right;
    case Qt::Key_Up: return GridKey::Up;
    case Qt::Key_Down: return GridKey::Down;
    case Qt::Key_Home: return GridKey::Home;
    case Qt::Key_End: return GridKey::End;
    case Qt::Key_PageUp: return GridKey::PageUp;
    case Qt::Key_PageDown: return GridKey::PageDown;
    default: return std::nullopt;
    }
}

} // namespace brammelot

#pragma once

namespace brammelot {

// Makes the main window, its grids and its status known to assistive
// technology as this program describes them. Once, before the window exists.
void installAccessibility();

} // namespace brammelot

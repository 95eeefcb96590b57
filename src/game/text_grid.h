#pragma once

#include <string>

namespace brammelot {

// The game reads and writes its state through these two small interfaces only,
// so the rules run the same on the window's widgets and on plain in-memory grids.

class TextGrid {
public:
    virtual ~TextGrid() = default;
    // Column first; both count from 0, header cells included.
    [[nodiscard]] virtual std::string cell(int col, int row) const = 0;
    virtual void setCell(int col, int row, const std::string& text) = 0;
};

class Caption {
public:
    virtual ~Caption() = default;
    [[nodiscard]] virtual std::string caption() const = 0;
    virtual void setCaption(const std::string& text) = 0;
};

} // namespace brammelot

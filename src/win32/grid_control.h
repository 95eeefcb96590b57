#pragma once

#include "form_design.h"
#include "grid_cursor.h"
#include "text_grid.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace brammelot::win32 {

class GridAccessible;

// A grid of texts with one header row and column, one current cell that is
// never a header cell, and no editing, as a Win32 child window. The mouse, the
// keys and the wheel move the current cell through GridCursor; each move asks
// OnSelectCell first, which answers whether it may happen.
class GridControl final : public TextGrid {
public:
    static void registerClass(HINSTANCE instance);

    GridControl(HWND parent, int id, const design::Control& design, HFONT font);
    ~GridControl() override;
    GridControl(const GridControl&) = delete;
    GridControl& operator=(const GridControl&) = delete;

    [[nodiscard]] HWND hwnd() const { return hwnd_; }
    [[nodiscard]] std::string cell(int col, int row) const override;
    void setCell(int col, int row, const std::string& text) override;

    [[nodiscard]] const design::Grid& design() const { return design_; }
    [[nodiscard]] std::string_view accessibleName() const { return name_; }
    [[nodiscard]] GridCell current() const { return cursor_.current(); }
    [[nodiscard]] bool hasFocus() const { return GetFocus() == hwnd_; }
    // Where a cell is drawn, in client coordinates, grid line excluded.
    [[nodiscard]] RECT cellRect(GridCell c) const;
    // The cell drawn at a point in client coordinates, header cells included.
    [[nodiscard]] std::optional<GridCell> cellAt(POINT p) const;

    // What a left-button press on a cell does, the drag it starts aside.
    void press(GridCell c);
    // Ends a drag without selecting anything more, as when a handler has failed.
    void cancelDrag();
    // A wheel turn of `delta` (120 a notch, positive away from the player); it
    // turns nothing unless the grid has the focus in the active window.
    bool turnWheel(int delta);

    std::function<bool(GridCell)> OnSelectCell;

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    [[nodiscard]] std::size_t index(int col, int row) const;
    void select(std::optional<GridCell> c);
    void dragTo(POINT p);
    void stepTowards(POINT p);
    void stopStepping();
    void paint(HDC dc) const;
    void invalidate(GridCell c) const;
    void tellFocus() const;

    HWND hwnd_ = nullptr;
    design::Grid design_;
    std::string_view name_;
    HFONT font_;
    GridCursor cursor_;
    std::vector<std::string> cells_;
    bool dragging_ = false;
    bool stepping_ = false;
    POINT pointer_{};
    int wheelRemainder_ = 0;
    GridAccessible* accessible_ = nullptr;
};

// The MSAA child number of a cell, and back: 1 + row * cols + col.
[[nodiscard]] long childOfCell(const design::Grid& grid, GridCell c);
[[nodiscard]] GridCell cellOfChild(const design::Grid& grid, long child);

} // namespace brammelot::win32

/*
 * Shows a fixed-size grid of text cells in a window class of its own and lets the mouse, the
 * keyboard, the wheel or a screen reader choose the current cell. Input goes to the cursor object,
 * which answers with a target cell or nothing; select() then offers the target to OnSelectCell,
 * moves the cursor, repaints and announces the change. A drag captures the mouse, and a timer
 * steps the selection while the pointer is off the selectable squares. Screen readers use child
 * numbers, which two functions convert to and from cells.
 */
#include "grid_control.h"

#include "accessible.h"
#include "form_handlers.h"
#include "wide_text.h"

#include <algorithm>
#include <stdexcept>

#include <windowsx.h>

namespace brammelot::win32 {
namespace {

constexpr wchar_t kClassName[] = L"TStringGrid";
constexpr int kLineWidth = 1;
constexpr int kTextInset = 2;
constexpr UINT kDragStepMs = 60;
constexpr UINT_PTR kDragTimer = 1;

// Nothing for a key the grid has no use for. The caller then leaves it to DefWindowProcW, so
// Alt+F4 still closes the window.
std::optional<GridKey> gridKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT: return GridKey::Left;
    case VK_RIGHT: return GridKey::Right;
    case VK_UP: return GridKey::Up;
    case VK_DOWN: return GridKey::Down;
    case VK_HOME: return GridKey::Home;
    case VK_END: return GridKey::End;
    case VK_PRIOR: return GridKey::PageUp;
    case VK_NEXT: return GridKey::PageDown;
    default: return std::nullopt;
    }
}

} // namespace

// Counts row by row from 1, as 0 stands for the grid itself. With nine columns, column 2 of row 1
// is 1 + 9 + 2 = 12.
long childOfCell(const design::Grid& grid, GridCell c)
{
    return 1 + c.row * grid.cols + c.col;
}

// The reverse of childOfCell: with nine columns, child 12 gives i = 11, so column 2 of row 1.
// Child 0 would give column -1, which is no cell, so callers have to tell CHILDID_SELF apart.
GridCell cellOfChild(const design::Grid& grid, long child)
{
    const int i = static_cast<int>(child - 1);
    return {i % grid.cols, i / grid.cols};
}

// The grid to a screen reader: a table of cells, each named as the game names
// it, the current one selected and, with the focus, focused.
class GridAccessible final : public Accessible {
public:
    explicit GridAccessible(GridControl& grid) : Accessible(grid.hwnd()), grid_(&grid) {}
    void forget()
    {
        grid_ = nullptr;
        disconnect();
    }

protected:
    long childCount() const override { return grid_->design().cols * grid_->design().rows; }

    std::wstring name(long child) const override
    {
        if (child == CHILDID_SELF)
            return wide(grid_->accessibleName());
        return wide(accessibleCellName(*grid_, cell(child), grid_->design().emptyCellName));
    }

    long role(long child) const override
    {
        if (child == CHILDID_SELF)
            return ROLE_SYSTEM_TABLE;
        // The row is tested first, so the corner cell counts as a column header.
        const GridCell c = cell(child);
        if (c.row == 0)
            return ROLE_SYSTEM_COLUMNHEADER;
        return c.col == 0 ? ROLE_SYSTEM_ROWHEADER : ROLE_SYSTEM_CELL;
    }

    long state(long child) const override
    {
        long st = STATE_SYSTEM_READONLY;
        if (child == CHILDID_SELF)
            return st | STATE_SYSTEM_FOCUSABLE | (grid_->hasFocus() ? STATE_SYSTEM_FOCUSED : 0);
        const GridCell c = cell(child);
        // Header cells can be neither selected nor focused, so they report read-only and nothing
        // more.
        if (c.col == 0 || c.row == 0)
            return st;
        st |= STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
        if (c == grid_->current()) {
            st |= STATE_SYSTEM_SELECTED;
            if (grid_->hasFocus())
                st |= STATE_SYSTEM_FOCUSED;
        }
        return st;
    }

    RECT location(long child) const override
    {
        RECT r{};
        if (child == CHILDID_SELF) {
            GetWindowRect(window(), &r);
            return r;
        }
        r = grid_->cellRect(cell(child));
        // A count of 2 converts the rectangle as its two corner points, from the window's
        // coordinates to the screen's.
        MapWindowPoints(window(), nullptr, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    long childAt(POINT screen) const override
    {
        ScreenToClient(window(), &screen);
        const auto c = grid_->cellAt(screen);
        // A point on no cell, such as one past the last column, belongs to the grid itself.
        return c ? childOfCell(grid_->design(), *c) : CHILDID_SELF;
    }

    long focused() const override
    {
        // Names the current cell rather than the grid, so that a screen reader follows the cell as
        // it moves.
        return grid_->hasFocus() ? childOfCell(grid_->design(), grid_->current()) : -1;
    }

    long selected() const override { return childOfCell(grid_->design(), grid_->current()); }

    std::wstring defaultAction(long child) const override
    {
        // For child 0 the result is meaningless, but the CHILDID_SELF test below keeps it from
        // mattering.
        const GridCell c = cell(child);
        return child == CHILDID_SELF || c.col == 0 || c.row == 0 ? std::wstring() : L"Press";
    }

    // Pressing a cell selects it as a left-button press does, so a move can be
    // made without the mouse.
    bool doDefaultAction(long child) override
    {
        const GridCell c = cell(child);
        if (child == CHILDID_SELF || c.col == 0 || c.row == 0)
            return false;
        grid_->press(c);
        return true;
    }

private:
    GridCell cell(long child) const { return cellOfChild(grid_->design(), child); }

    GridControl* grid_;
};

void GridControl::registerClass(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Double clicks arrive as such, so that their second press selects nothing.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

// The design must carry its grid part, which is dereferenced at once. The cells start empty and
// are stored row by row.
GridControl::GridControl(HWND parent, int id, const design::Control& design, HFONT font)
    : design_(*design.grid), name_(design.accessibleName), font_(font), cursor_(design_.cols, design_.rows),
      cells_(static_cast<std::size_t>(design_.cols * design_.rows))
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    // A sunken two-pixel border, as a classic grid's.
    hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, wide(design.name).c_str(),
                            WS_CHILD | WS_TABSTOP | (design.visible ? WS_VISIBLE : 0), design.rect.left, design.rect.top,
                            design.rect.width, design.rect.height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("Cannot create the grid " + std::string(design.name));
}

GridControl::~GridControl()
{
    // Unlinked before it is released, since a screen reader's own reference may keep the object
    // alive after the grid.
    if (accessible_ != nullptr) {
        accessible_->forget();
        accessible_->Release();
    }
    if (hwnd_ != nullptr) {
        // Detaches the grid first, so the WM_DESTROY that follows goes to DefWindowProcW.
        // Otherwise handle() would use the accessible object released just above.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

std::size_t GridControl::index(int col, int row) const
{
    // The column needs a check of its own: with nine columns, column 9 of row 0 would otherwise
    // land on column 0 of row 1.
    if (col < 0 || col >= design_.cols || row < 0 || row >= design_.rows)
        throw std::out_of_range("Grid index out of range");
    return static_cast<std::size_t>(row * design_.cols + col);
}

std::string GridControl::cell(int col, int row) const
{
    return cells_[index(col, row)];
}

void GridControl::setCell(int col, int row, const std::string& text)
{
    std::string& shown = cells_[index(col, row)];
    // Writing the same text again costs no repaint and announces nothing.
    if (shown == text)
        return;
    shown = text;
    invalidate({col, row});
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, childOfCell(design_, {col, row}));
}

RECT GridControl::cellRect(GridCell c) const
{
    // A cell takes its own width plus the line to its right. With a column width of 24, column 2
    // runs from 50 up to but not including 74, and its line is at 74. Rows work the same way.
    const int left = c.col * (design_.colWidth + kLineWidth);
    const int top = c.row * (design_.rowHeight + kLineWidth);
    return {left, top, left + design_.colWidth, top + design_.rowHeight};
}

std::optional<GridCell> GridControl::cellAt(POINT p) const
{
    // Division rounds towards zero, so without this test a pointer at -5 would count as being in
    // column 0.
    if (p.x < 0 || p.y < 0)
        return std::nullopt;
    // A line belongs to the cell on its left or above it: with a column width of 24, x = 24 is
    // still column 0 and x = 25 is column 1.
    const GridCell c{p.x / (design_.colWidth + kLineWidth), p.y / (design_.rowHeight + kLineWidth)};
    if (c.col >= design_.cols || c.row >= design_.rows)
        return std::nullopt;
    return c;
}

void GridControl::invalidate(GridCell c) const
{
    RECT r = cellRect(c);
    // One pixel more on each side takes in the lines around the cell.
    InflateRect(&r, 1, 1);
    InvalidateRect(hwnd_, &r, FALSE);
}

void GridControl::tellFocus() const
{
    if (hasFocus())
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, childOfCell(design_, cursor_.current()));
}

// What the cursor made of an input: nothing, or a cell that OnSelectCell may
// still refuse.
void GridControl::select(std::optional<GridCell> c)
{
    if (!c)
        return;
    // Asked before the cursor moves, so after a refusal there is nothing to undo or repaint. With
    // no callback set, the cell is accepted.
    if (OnSelectCell && !OnSelectCell(*c))
        return;
    // Read before moveTo() overwrites it, as the old cell has to be repainted too.
    const GridCell old = cursor_.current();
    if (!cursor_.moveTo(*c))
        return;
    invalidate(old);
    invalidate(*c);
    NotifyWinEvent(EVENT_OBJECT_SELECTION, hwnd_, OBJID_CLIENT, childOfCell(design_, *c));
    tellFocus();
}

// The screen reader's way to press a cell. Unlike a mouse press it starts no drag and captures
// nothing.
void GridControl::press(GridCell c)
{
    const auto to = cursor_.press(c);
    if (!to)
        return;
    // Comes before select(), whose focus announcement is made only while the grid has the focus.
    SetFocus(hwnd_);
    select(to);
}

void GridControl::cancelDrag()
{
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED straight back to handle(),
    // which then finds nothing left to stop. Calling this without a drag under way changes
    // nothing.
    dragging_ = false;
    stopStepping();
    if (GetCapture() == hwnd_)
        ReleaseCapture();
}

void GridControl::stopStepping()
{
    if (stepping_)
        KillTimer(hwnd_, kDragTimer);
    stepping_ = false;
}

void GridControl::dragTo(POINT p)
{
    pointer_ = p;
    const auto c = cellAt(p);
    if (c && cursor_.selectable(*c)) {
        // Over a selectable square the pointer decides the cell directly, so the timer must not go
        // on stepping.
        stopStepping();
        select(cursor_.enter(*c));
    } else if (!stepping_) {
        // Moves that follow leave a running timer alone rather than restarting its interval. If
        // SetTimer fails, stepping_ stays false and the next move tries again.
        stepping_ = SetTimer(hwnd_, kDragTimer, kDragStepMs, nullptr) != 0;
    }
}

// Towards a pointer that is off the squares, on each axis it is off them.
void GridControl::stepTowards(POINT p)
{
    const RECT first = cellRect({1, 1});
    const RECT last = cellRect(cursor_.last());
    // Gives -1 before the squares, 1 past them and 0 level with them. With nine columns of width
    // 24 the squares run from 25 to 224, so x = 10 gives -1, x = 224 gives 0 and x = 225 gives 1.
    const auto towards = [](LONG v, LONG low, LONG high) { return v < low ? -1 : (v >= high ? 1 : 0); };
    select(cursor_.step(towards(p.x, first.left, last.right + kLineWidth),
                        towards(p.y, first.top, last.bottom + kLineWidth)));
}

bool GridControl::turnWheel(int delta)
{
    // No focus also while the window is not the active one.
    if (!hasFocus() || GetForegroundWindow() != GetAncestor(hwnd_, GA_ROOT))
        return false;
    // Fine wheels send parts of a notch, which add up here. With a notch of 120, two turns of 80
    // make 160: one step up, with 40 kept for the next turn.
    wheelRemainder_ += delta;
    while (wheelRemainder_ >= WHEEL_DELTA || wheelRemainder_ <= -WHEEL_DELTA) {
        const int up = wheelRemainder_ > 0 ? 1 : -1;
        wheelRemainder_ -= up * WHEEL_DELTA;
        select(cursor_.step(0, -up));
    }
    return true;
}

void GridControl::paint(HDC dc) const
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    const bool focused = hasFocus();
    for (int r = 0; r < design_.rows; ++r) {
        for (int c = 0; c < design_.cols; ++c) {
            const GridCell at{c, r};
            RECT rect = cellRect(at);
            const bool header = c == 0 || r == 0;
            // With drawFocusSelected off, the current cell loses its highlight while the grid has
            // the focus, and the focus rectangle alone marks it.
            const bool selected = !header && at == cursor_.current() && (design_.drawFocusSelected || !focused);
            int back = COLOR_WINDOW;
            int fore = COLOR_WINDOWTEXT;
            if (header) {
                back = COLOR_BTNFACE;
                fore = COLOR_BTNTEXT;
            } else if (selected) {
                back = COLOR_HIGHLIGHT;
                fore = COLOR_HIGHLIGHTTEXT;
            }
            FillRect(dc, &rect, GetSysColorBrush(back));
            const std::string& text = cells_[index(c, r)];
            if (text.empty())
                continue;
            SetTextColor(dc, GetSysColor(fore));
            RECT inside = rect;
            inside.left += kTextInset;
            inside.top += kTextInset;
            const std::wstring shown = wide(text);
            // Cut off at the cell's edges.
            IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
            DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &inside,
                      DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
            // Lifts the clipping again, or the next cells would be cut to this one's rectangle.
            SelectClipRgn(dc, nullptr);
        }
    }
    // Lines one pixel wide between all cells, header cells included.
    const RECT last = cellRect(cursor_.last());
    const HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
    for (int c = 0; c < design_.cols; ++c) {
        // Runs one line's width past the last cell, so that the outer lines meet in the bottom
        // right corner.
        const RECT r{cellRect({c, 0}).right, 0, cellRect({c, 0}).right + kLineWidth, last.bottom + kLineWidth};
        FillRect(dc, &r, line);
    }
    for (int r = 0; r < design_.rows; ++r) {
        const RECT l{0, cellRect({0, r}).bottom, last.right + kLineWidth, cellRect({0, r}).bottom + kLineWidth};
        FillRect(dc, &l, line);
    }
    if (focused) {
        RECT current = cellRect(cursor_.current());
        // Drawn last and by inverting pixels, so a second call at the same place would wipe it
        // out. That works here because paint() starts over from the background.
        DrawFocusRect(dc, &current);
    }
    SelectObject(dc, oldFont);
}

LRESULT CALLBACK GridControl::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The grid is attached while its constructor is still inside CreateWindowExW. handle() can run
    // from then on, with the members of the initialiser list already set.
    if (message == WM_NCCREATE) {
        auto* grid = static_cast<GridControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        grid->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(grid));
    }
    auto* grid = reinterpret_cast<GridControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Also the case after the destructor has detached the grid.
    if (grid == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return grid->handle(message, wParam, lParam);
}

LRESULT GridControl::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd_, &ps);
        // Drawn off screen first, so the cells do not flicker.
        RECT client{};
        GetClientRect(hwnd_, &client);
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
        const HGDIOBJ old = SelectObject(memory, bitmap);
        paint(memory);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the old one
        // goes back first.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        EndPaint(hwnd_, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // Claims the background is erased, since paint() fills the whole client area itself.
        return 1;
    case WM_GETDLGCODE:
        // The arrows move the current cell; Tab leaves the grid.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: {
        // The grid takes the focus even when the press lands on no cell.
        SetFocus(hwnd_);
        const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const auto c = cellAt(p);
        const auto to = c ? cursor_.press(*c) : std::nullopt;
        if (!to)
            return 0;
        // Set before selecting, so a handler that fails can cancel the drag.
        dragging_ = true;
        pointer_ = p;
        // With the capture, moves and the release reach the grid even outside its window.
        SetCapture(hwnd_);
        select(to);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        // The second press of a double click selects nothing and starts no drag.
        SetFocus(hwnd_);
        return 0;
    case WM_MOUSEMOVE:
        // A captured pointer may be left of or above the window. GET_X_LPARAM keeps the sign, so
        // -5 stays -5 and is not taken for a large position on the right.
        if (dragging_ && (wParam & MK_LBUTTON) != 0)
            dragTo({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_TIMER:
        // Uses the last known position, as a pointer held still sends no moves. A tick already
        // queued when the timer was stopped is dropped once the drag is over.
        if (wParam == kDragTimer && dragging_)
            stepTowards(pointer_);
        return 0;
    case WM_LBUTTONUP: {
        if (!dragging_)
            return 0;
        // The drag ends before the last cell is selected, so a handler that fails there shows its
        // message with the mouse already released.
        cancelDrag();
        if (const auto c = cellAt({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}))
            select(cursor_.enter(*c));
        return 0;
    }
    case WM_CAPTURECHANGED:
        // lParam is the window gaining the capture. When another one takes it, the drag ends here,
        // with no capture left to release.
        if (reinterpret_cast<HWND>(lParam) != hwnd_) {
            dragging_ = false;
            stopStepping();
        }
        return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
        // Shift and Alt change nothing: a grid has one current cell and no ranges.
        const auto key = gridKey(wParam);
        if (!key)
            break;
        // A negative GetKeyState means that Ctrl is down; what it changes about the key is left to
        // the cursor.
        select(cursor_.key(*key, GetKeyState(VK_CONTROL) < 0));
        return 0;
    }
    case WM_CHAR:
        // Typed characters do nothing: the cells cannot be edited.
        return 0;
    case WM_MOUSEWHEEL:
        if (turnWheel(GET_WHEEL_DELTA_WPARAM(wParam)))
            return 0;
        // To the window, which hands it to the grid with the focus.
        break;
    case WM_SETFOCUS:
        // The focus changes how the current cell is drawn, so the grid repaints on gaining it and
        // on losing it.
        InvalidateRect(hwnd_, nullptr, FALSE);
        tellFocus();
        return 0;
    case WM_KILLFOCUS:
        cancelDrag();
        InvalidateRect(hwnd_, nullptr, FALSE);
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            if (accessible_ == nullptr)
                accessible_ = new GridAccessible(*this);
            return accessible_->answer(wParam);
        }
        break;
    case WM_DESTROY:
        // Reached when the parent window takes the grid down with it. The handle is still valid
        // here, so the timer and the capture can be given up.
        cancelDrag();
        if (accessible_ != nullptr)
            accessible_->forget();
        break;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

} // namespace brammelot::win32

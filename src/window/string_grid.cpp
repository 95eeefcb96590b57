#include "string_grid.h"

#include "grid_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

namespace brammelot {

namespace {

constexpr int kLineWidth = 1;
constexpr int kTextInset = 2;
constexpr int kDragStepMs = 60;
constexpr int kWheelNotch = 120;

// Positive is the top of the wheel turned away from the player, whatever the
// desktop's "natural scrolling" made of it. With Alt held, X11 reports the
// wheel as turned sideways; a notch is a notch all the same.
int wheelDelta(const QWheelEvent& event)
{
    const QPoint angle = event.angleDelta();
    const bool sideways = angle.y() == 0 && event.modifiers().testFlag(Qt::AltModifier);
    const int delta = sideways ? angle.x() : angle.y();
    return event.inverted() ? -delta : delta;
}

} // namespace

StringGrid::StringGrid(QWidget* parent) : QFrame(parent)
{
    // A sunken two-pixel border drawn from the palette, like a classic grid's.
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    dragStep_.setInterval(kDragStepMs);
    connect(&dragStep_, &QTimer::timeout, this, &StringGrid::stepTowardsPointer);
    resizeCells();
}

std::string StringGrid::cell(int col, int row) const
{
    return cells_[index(col, row)];
}

void StringGrid::setCell(int col, int row, const std::string& text)
{
    std::string& shown = cells_[index(col, row)];
    const bool changed = shown != text;
    shown = text;
    update(cellRect(col, row));
    if (changed)
        announceCellText(*this, {col, row});
}

void StringGrid::setColCount(int cols)
{
    cols_ = std::max(cols, 2);
    resizeCells();
}

void StringGrid::setRowCount(int rows)
{
    rows_ = std::max(rows, 2);
    resizeCells();
}

void StringGrid::setDefaultColWidth(int width)
{
    colWidth_ = std::max(width, 0);
    update();
}

void StringGrid::setDefaultRowHeight(int height)
{
    rowHeight_ = std::max(height, 0);
    update();
}

void StringGrid::setDrawFocusSelected(bool on)
{
    drawFocusSelected_ = on;
    update();
}

void StringGrid::resizeCells()
{
    cells_.assign(static_cast<std::size_t>(cols_ * rows_), std::string());
    current_ = {1, 1};
    update();
}

std::size_t StringGrid::index(int col, int row) const
{
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_)
        throw std::out_of_range("Grid index out of range");
    return static_cast<std::size_t>(row * cols_ + col);
}

QRect StringGrid::cellRect(int col, int row) const
{
    const QPoint origin = contentsRect().topLeft();
    return {origin.x() + col * (colWidth_ + kLineWidth), origin.y() + row * (rowHeight_ + kLineWidth),
            colWidth_, rowHeight_};
}

bool StringGrid::isSelectable(GridCell c) const
{
    return c.col >= 1 && c.col < cols_ && c.row >= 1 && c.row < rows_;
}

std::optional<GridCell> StringGrid::cellAt(QPoint pos) const
{
    const QRect contents = contentsRect();
    if (!contents.contains(pos))
        return std::nullopt;
    const QPoint p = pos - contents.topLeft();
    const GridCell c{p.x() / (colWidth_ + kLineWidth), p.y() / (rowHeight_ + kLineWidth)};
    if (c.col >= cols_ || c.row >= rows_)
        return std::nullopt;
    return c;
}

// One square from the current one towards a pointer that is off the squares,
// held inside them on each axis.
GridCell StringGrid::stepTowards(QPoint pos) const
{
    const QRect first = cellRect(1, 1);
    const QRect last = cellRect(cols_ - 1, rows_ - 1);
    const auto step = [](int p, int low, int high) { return p < low ? -1 : (p > high ? 1 : 0); };
    const int dCol = step(pos.x(), first.left(), last.right() + kLineWidth);
    const int dRow = step(pos.y(), first.top(), last.bottom() + kLineWidth);
    return {std::clamp(current_.col + dCol, 1, cols_ - 1), std::clamp(current_.row + dRow, 1, rows_ - 1)};
}

void StringGrid::select(GridCell c)
{
    bool CanSelect = true;
    if (OnSelectCell) {
        const std::int32_t ACol = c.col;
        const std::int32_t ARow = c.row;
        OnSelectCell(this, ACol, ARow, CanSelect);
    }
    if (!CanSelect || c == current_)
        return;
    const GridCell old = current_;
    current_ = c;
    update(cellRect(old.col, old.row).adjusted(-1, -1, 1, 1));
    update(cellRect(c.col, c.row).adjusted(-1, -1, 1, 1));
    announceCurrentCell(*this, old);
}

void StringGrid::selectIfMoved(GridCell c)
{
    if (c != current_)
        select(c);
}

void StringGrid::cancelDrag()
{
    dragging_ = false;
    dragStep_.stop();
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    const auto c = cellAt(event->position().toPoint());
    if (!c || !isSelectable(*c))
        return;
    // Set before selecting, so a handler that fails can cancel the drag.
    dragging_ = true;
    pointer_ = event->position().toPoint();
    select(*c);
}

void StringGrid::press(GridCell c)
{
    if (!isSelectable(c))
        return;
    // A press gives a grid the focus before it selects.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    select(c);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt hands over the second press of a double click here; it selects nothing
    // and starts no drag.
    event->accept();
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        dragTo(event->position().toPoint());
}

void StringGrid::dragTo(QPoint pos)
{
    pointer_ = pos;
    const auto c = cellAt(pos);
    if (c && isSelectable(*c)) {
        dragStep_.stop();
        selectIfMoved(*c);
    } else if (!dragStep_.isActive()) {
        dragStep_.start();
    }
}

void StringGrid::stepTowardsPointer()
{
    if (dragging_)
        selectIfMoved(stepTowards(pointer_));
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    cancelDrag();
    const auto c = cellAt(event->position().toPoint());
    if (c && isSelectable(*c))
        selectIfMoved(*c);
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    // Typed characters, Enter and F2 do nothing: the cells cannot be edited.
    event->accept();
    const auto key = gridKey(event->key());
    if (!key)
        return;
    // Shift and Alt change nothing: a grid has one current cell and no ranges.
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const auto to = keyMove(*key, ctrl, current_, {cols_ - 1, rows_ - 1});
    if (to)
        selectIfMoved(*to);
}

void StringGrid::wheelEvent(QWheelEvent* event)
{
    // The wheel belongs to the control with the focus; the window passes it on.
    turnWheel(event);
}

void StringGrid::turnWheel(QWheelEvent* event)
{
    // No focus also while the window is not the active one.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    wheelRemainder_ += wheelDelta(*event);
    while (wheelRemainder_ >= kWheelNotch || wheelRemainder_ <= -kWheelNotch) {
        const int up = wheelRemainder_ > 0 ? 1 : -1;
        wheelRemainder_ -= up * kWheelNotch;
        selectIfMoved({current_.col, std::clamp(current_.row - up, 1, rows_ - 1)});
    }
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QFrame::focusInEvent(event);
    update();
    // Qt tells of the grid's focus after this event; the current cell's focus
    // is told after that, so that it is the last word.
    if (QAccessible::isActive())
        QMetaObject::invokeMethod(this, [this] { announceFocusedCell(*this); }, Qt::QueuedConnection);
}

void StringGrid::focusOutEvent(QFocusEvent* event)
{
    QFrame::focusOutEvent(event);
    cancelDrag();
    update();
}

void StringGrid::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect contents = contentsRect();
    painter.fillRect(contents, palette().base());
    painter.save();
    painter.setClipRect(contents);
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < cols_; ++c) {
            paintCell(painter, {c, r});
            if (OnDrawCell) {
                painter.save();
                painter.setClipRect(cellRect(c, r), Qt::IntersectClip);
                OnDrawCell(painter, {c, r}, cellRect(c, r));
                painter.restore();
            }
        }
    }
    painter.setPen(palette().color(QPalette::Mid));
    const QRect last = cellRect(cols_ - 1, rows_ - 1);
    for (int c = 0; c < cols_; ++c) {
        const int x = cellRect(c, 0).right() + 1;
        painter.drawLine(x, contents.top(), x, last.bottom() + kLineWidth);
    }
    for (int r = 0; r < rows_; ++r) {
        const int y = cellRect(0, r).bottom() + 1;
        painter.drawLine(contents.left(), y, last.right() + kLineWidth, y);
    }
    if (hasFocus()) {
        // A dotted line round the current cell, in the colour of its text, so
        // that the inside keeps the colours the game relies on.
        const bool selected = drawFocusSelected_;
        painter.setPen(QPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(cellRect(current_.col, current_.row).adjusted(0, 0, -1, -1));
    }
    painter.restore();
    drawFrame(&painter);
}

void StringGrid::paintCell(QPainter& painter, GridCell c)
{
    const QRect rect = cellRect(c.col, c.row);
    const bool header = c.col == 0 || c.row == 0;
    const bool selected = c == current_ && (drawFocusSelected_ || !hasFocus());
    QPalette::ColorRole back = QPalette::Base;
    QPalette::ColorRole fore = QPalette::Text;
    if (header) {
        back = QPalette::Button;
        fore = QPalette::ButtonText;
    } else if (selected) {
        back = QPalette::Highlight;
        fore = QPalette::HighlightedText;
    }
    painter.fillRect(rect, palette().color(back));
    const std::string& text = cells_[index(c.col, c.row)];
    if (text.empty())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(palette().color(fore));
    painter.drawText(rect.adjusted(kTextInset, kTextInset, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(text));
    painter.restore();
}

} // namespace brammelot

#include "string_grid.h"

#include "grid_accessible.h"
#include "grid_keys.h"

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
    cursor_.resize(cols, rowCount());
    resizeCells();
}

void StringGrid::setRowCount(int rows)
{
    cursor_.resize(colCount(), rows);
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
    cells_.assign(static_cast<std::size_t>(colCount() * rowCount()), std::string());
    update();
}

std::size_t StringGrid::index(int col, int row) const
{
    if (col < 0 || col >= colCount() || row < 0 || row >= rowCount())
        throw std::out_of_range("Grid index out of range");
    return static_cast<std::size_t>(row * colCount() + col);
}

QRect StringGrid::cellRect(int col, int row) const
{
    const QPoint origin = contentsRect().topLeft();
    return {origin.x() + col * (colWidth_ + kLineWidth), origin.y() + row * (rowHeight_ + kLineWidth),
            colWidth_, rowHeight_};
}

std::optional<GridCell> StringGrid::cellAt(QPoint pos) const
{
    const QRect contents = contentsRect();
    if (!contents.contains(pos))
        return std::nullopt;
    const QPoint p = pos - contents.topLeft();
    const GridCell c{p.x() / (colWidth_ + kLineWidth), p.y() / (rowHeight_ + kLineWidth)};
    if (c.col >= colCount() || c.row >= rowCount())
        return std::nullopt;
    return c;
}

// Towards a pointer that is off the squares, on each axis it is off them.
void StringGrid::stepTowards(QPoint pos)
{
    const QRect first = cellRect(1, 1);
    const QRect last = cellRect(cursor_.last().col, cursor_.last().row);
    const auto towards = [](int p, int low, int high) { return p < low ? -1 : (p > high ? 1 : 0); };
    select(cursor_.step(towards(pos.x(), first.left(), last.right() + kLineWidth),
                        towards(pos.y(), first.top(), last.bottom() + kLineWidth)));
}

// What the cursor made of an input: nothing, or a cell that OnSelectCell may
// still refuse.
void StringGrid::select(std::optional<GridCell> c)
{
    if (!c)
        return;
    bool CanSelect = true;
    if (OnSelectCell) {
        const std::int32_t ACol = c->col;
        const std::int32_t ARow = c->row;
        OnSelectCell(this, ACol, ARow, CanSelect);
    }
    const GridCell old = cursor_.current();
    if (!CanSelect || !cursor_.moveTo(*c))
        return;
    update(cellRect(old.col, old.row).adjusted(-1, -1, 1, 1));
    update(cellRect(c->col, c->row).adjusted(-1, -1, 1, 1));
    announceCurrentCell(*this, old);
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
    const auto to = c ? cursor_.press(*c) : std::nullopt;
    if (!to)
        return;
    // Set before selecting, so a handler that fails can cancel the drag.
    dragging_ = true;
    pointer_ = event->position().toPoint();
    select(to);
}

void StringGrid::press(GridCell c)
{
    const auto to = cursor_.press(c);
    if (!to)
        return;
    // A press gives a grid the focus before it selects.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    select(to);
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
    if (c && cursor_.selectable(*c)) {
        dragStep_.stop();
        select(cursor_.enter(*c));
    } else if (!dragStep_.isActive()) {
        dragStep_.start();
    }
}

void StringGrid::stepTowardsPointer()
{
    if (dragging_)
        stepTowards(pointer_);
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !dragging_)
        return;
    cancelDrag();
    if (const auto c = cellAt(event->position().toPoint()))
        select(cursor_.enter(*c));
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
    select(cursor_.key(*key, ctrl));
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
        select(cursor_.step(0, -up));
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
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < colCount(); ++c) {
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
    const QRect last = cellRect(cursor_.last().col, cursor_.last().row);
    for (int c = 0; c < colCount(); ++c) {
        const int x = cellRect(c, 0).right() + 1;
        painter.drawLine(x, contents.top(), x, last.bottom() + kLineWidth);
    }
    for (int r = 0; r < rowCount(); ++r) {
        const int y = cellRect(0, r).bottom() + 1;
        painter.drawLine(contents.left(), y, last.right() + kLineWidth, y);
    }
    if (hasFocus()) {
        // A dotted line round the current cell, in the colour of its text, so
        // that the inside keeps the colours the game relies on.
        const bool selected = drawFocusSelected_;
        painter.setPen(QPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
        painter.drawRect(cellRect(col(), row()).adjusted(0, 0, -1, -1));
    }
    painter.restore();
    drawFrame(&painter);
}

void StringGrid::paintCell(QPainter& painter, GridCell c)
{
    const QRect rect = cellRect(c.col, c.row);
    const bool header = c.col == 0 || c.row == 0;
    const bool selected = c == cursor_.current() && (drawFocusSelected_ || !hasFocus());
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

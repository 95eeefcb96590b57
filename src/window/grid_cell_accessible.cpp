/*
 * Answers for one grid cell by reading the live StringGrid at each call, keeping only a guarded
 * pointer and the cell's place. The object can outlast its cell when the grid shrinks, so text,
 * rectangle, state and action test isValid() first; if the grid grows back, the cell is valid
 * again. Headers and the table are reached through the grid's own interface, and a press goes to
 * StringGrid::press.
 */
#include "grid_cell_accessible.h"

#include "form_handlers.h"
#include "grid_accessible.h"
#include "string_grid.h"

#include <QWidget>
#include <QWindow>

namespace brammelot {

GridCellAccessible::GridCellAccessible(StringGrid* grid, GridCell cell) : grid_(grid), cell_(cell) {}

// The pointer turns null when the grid is destroyed. Only the upper bounds are tested, as
// GridAccessible::cell refuses negative places before making a cell.
bool GridCellAccessible::isValid() const
{
    return grid_ && cell_.col < grid_->colCount() && cell_.row < grid_->rowCount();
}

// A cell is no object of its own; the grid is.
QObject* GridCellAccessible::object() const
{
    return nullptr;
}

// The native window belongs to the top-level widget, so the handle is asked of that and not of the
// grid.
QWindow* GridCellAccessible::window() const
{
    return grid_ ? grid_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* GridCellAccessible::childAt(int /*x*/, int /*y*/) const
{
    return nullptr;
}

QAccessibleInterface* GridCellAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(grid_);
}

QAccessibleInterface* GridCellAccessible::child(int /*index*/) const
{
    return nullptr;
}

int GridCellAccessible::childCount() const
{
    return 0;
}

int GridCellAccessible::indexOfChild(const QAccessibleInterface* /*child*/) const
{
    return -1;
}

QString GridCellAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return QString::fromStdString(accessibleCellName(*grid_, cell_, grid_->emptyCellName().toStdString()));
}

// The player cannot type into a cell; neither can assistive technology.
void GridCellAccessible::setText(QAccessible::Text /*t*/, const QString& /*text*/) {}

QRect GridCellAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = grid_->cellRect(cell_.col, cell_.row);
    return {grid_->mapToGlobal(local.topLeft()), local.size()};
}

// The row is tested first, so the corner cell (0, 0) counts as a column header.
QAccessible::Role GridCellAccessible::role() const
{
    if (cell_.row == 0)
        return QAccessible::ColumnHeader;
    if (cell_.col == 0)
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

// A header returns before the selection flags, as it can never be the current cell. The keyboard
// focus is really the grid's; the current cell shows it on the grid's behalf.
QAccessible::State GridCellAccessible::state() const
{
    QAccessible::State st;
    if (!isValid()) {
        st.invalid = true;
        return st;
    }
    st.readOnly = true;
    st.invisible = !grid_->isVisible();
    if (isHeader())
        return st;
    st.selectable = true;
    st.focusable = true;
    st.selected = isSelected();
    st.focused = st.selected && grid_->hasFocus();
    return st;
}

// The table test matches the one in GridAccessible, so that a cell offers a table place only when
// its grid offers a table. Each cast must name its base, because the bases lie at different
// addresses and void* loses the type.
void* GridCellAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid() || isHeader())
        return nullptr;
    if (type == QAccessible::TableCellInterface && grid_->emptyCellName().isEmpty())
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool GridCellAccessible::isSelected() const
{
    return isValid() && cell_ == GridCell{grid_->col(), grid_->row()};
}

// Going through the table gives the registered header interface, so its identity stays the same.
// For column 3 of row 2 the headers are (3, 0) and (0, 2).
QList<QAccessibleInterface*> GridCellAccessible::header(GridCell at) const
{
    QAccessibleInterface* headerCell = GridAccessible::cellOf(grid_, at);
    if (headerCell == nullptr)
        return {};
    return {headerCell};
}

QList<QAccessibleInterface*> GridCellAccessible::columnHeaderCells() const
{
    return header({cell_.col, 0});
}

QList<QAccessibleInterface*> GridCellAccessible::rowHeaderCells() const
{
    return header({0, cell_.row});
}

// The table counts its cells without the header row and column.
int GridCellAccessible::columnIndex() const
{
    return cell_.col - 1;
}

int GridCellAccessible::rowIndex() const
{
    return cell_.row - 1;
}

int GridCellAccessible::columnExtent() const
{
    return 1;
}

int GridCellAccessible::rowExtent() const
{
    return 1;
}

QAccessibleInterface* GridCellAccessible::table() const
{
    return parent();
}

} // namespace brammelot

namespace brammelot {

QStringList GridCellAccessible::actionNames() const
{
    return {pressAction()};
}

// The caller may have fetched the action interface before the grid shrank, so the cell is tested
// again. OnSelectCell can still refuse the move.
void GridCellAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && isValid() && !isHeader())
        grid_->press(cell_);
}

QStringList GridCellAccessible::keyBindingsForAction(const QString& /*actionName*/) const
{
    return {};
}

} // namespace brammelot

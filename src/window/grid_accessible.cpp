/*
 * Shows a StringGrid to Qt's accessibility layer as a run of child cells and raises the events
 * that tell of its changes. Child numbers count the header cells, while table rows and columns
 * leave them out, so the table methods shift by one. Each way to a cell ends in cell(), which
 * checks the range and finds or makes the interface kept in cells_. The announce functions name a
 * cell by the number that child() turns back into a place.
 */
#include "grid_accessible.h"

#include "grid_cell_accessible.h"
#include "string_grid.h"

namespace brammelot {

namespace {

// The event names the grid widget and a child number, since a cell is no QObject that could carry
// an event itself.
void raise(StringGrid& grid, QAccessible::Event type, GridCell c)
{
    QAccessibleEvent event(&grid, type);
    event.setChild(GridAccessible::childIndex(grid, c));
    QAccessible::updateAccessibility(&event);
}

} // namespace

GridAccessible::GridAccessible(StringGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// QAccessible holds the registered cells, so they must be deleted by id here; otherwise they would
// outlive the table.
GridAccessible::~GridAccessible()
{
    for (const auto& [at, id] : cells_)
        QAccessible::deleteAccessibleInterface(id);
}

// Must stay the inverse of child(): with 5 columns, column 2 of row 3 is 3 * 5 + 2 = 17, and 17 %
// 5 and 17 / 5 give 2 and 3 again.
int GridAccessible::childIndex(const StringGrid& grid, GridCell c)
{
    return c.row * grid.colCount() + c.col;
}

QAccessibleInterface* GridAccessible::cellOf(StringGrid* grid, GridCell c)
{
    auto* table = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
    return table != nullptr ? table->cell(c) : nullptr;
}

StringGrid* GridAccessible::grid() const
{
    return static_cast<StringGrid*>(widget());
}

// The range is checked before the map is touched, because looking up a missing place adds an
// entry. A new entry holds id 0, which marks a cell not yet registered.
QAccessibleInterface* GridAccessible::cell(GridCell c) const
{
    StringGrid* g = grid();
    if (c.col < 0 || c.col >= g->colCount() || c.row < 0 || c.row >= g->rowCount())
        return nullptr;
    auto& id = cells_[{c.col, c.row}];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new GridCellAccessible(g, c));
    return QAccessible::accessibleInterface(id);
}

void* GridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // A board's squares name their place themselves; as a table's cells,
    // screen readers would read whole rows and headers at each move.
    if (type == QAccessible::TableInterface && grid()->emptyCellName().isEmpty())
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The range check also guards the division: a grid without columns has no children, so it returns
// before dividing by 0.
QAccessibleInterface* GridAccessible::child(int index) const
{
    const int cols = grid()->colCount();
    if (index < 0 || index >= childCount())
        return nullptr;
    return cell({index % cols, index / cols});
}

int GridAccessible::childCount() const
{
    return grid()->colCount() * grid()->rowCount();
}

// A kept cell may lie outside a grid that has shrunk, and its number would then be another cell's:
// with 5 columns, column 5 of row 0 gives 5, which is column 0 of row 1.
int GridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* c = dynamic_cast<const GridCellAccessible*>(child);
    if (c == nullptr || c->grid() != grid() || !c->isValid())
        return -1;
    return childIndex(*grid(), c->cell());
}

QAccessibleInterface* GridAccessible::childAt(int x, int y) const
{
    const auto c = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
    return c ? cell(*c) : nullptr;
}

QAccessibleInterface* GridAccessible::focusChild() const
{
    return grid()->hasFocus() ? cell({grid()->col(), grid()->row()}) : nullptr;
}

QAccessibleInterface* GridAccessible::caption() const
{
    return nullptr;
}

QAccessibleInterface* GridAccessible::summary() const
{
    return nullptr;
}

// Table place (0, 0) is grid cell (1, 1). The arguments come row first, but GridCell takes the
// column first.
QAccessibleInterface* GridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return cell({column + 1, row + 1});
}

// The current cell is the one selected cell.
int GridAccessible::selectedCellCount() const
{
    return 1;
}

QList<QAccessibleInterface*> GridAccessible::selectedCells() const
{
    return {cell({grid()->col(), grid()->row()})};
}

// The range is checked here because StringGrid::cell throws for a place outside the grid.
QString GridAccessible::columnDescription(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return QString::fromStdString(grid()->cell(column + 1, 0));
}

QString GridAccessible::rowDescription(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return QString::fromStdString(grid()->cell(0, row + 1));
}

// Whole rows and columns are never selected, and only the player selects.
int GridAccessible::selectedColumnCount() const
{
    return 0;
}

int GridAccessible::selectedRowCount() const
{
    return 0;
}

int GridAccessible::columnCount() const
{
    return grid()->colCount() - 1;
}

int GridAccessible::rowCount() const
{
    return grid()->rowCount() - 1;
}

QList<int> GridAccessible::selectedColumns() const
{
    return {};
}

QList<int> GridAccessible::selectedRows() const
{
    return {};
}

bool GridAccessible::isColumnSelected(int /*column*/) const
{
    return false;
}

bool GridAccessible::isRowSelected(int /*row*/) const
{
    return false;
}

bool GridAccessible::selectRow(int /*row*/)
{
    return false;
}

bool GridAccessible::selectColumn(int /*column*/)
{
    return false;
}

bool GridAccessible::unselectRow(int /*row*/)
{
    return false;
}

bool GridAccessible::unselectColumn(int /*column*/)
{
    return false;
}

// Cells are kept by their place, so a new size needs nothing here: a cell
// outside the grid is no longer valid.
void GridAccessible::modelChange(QAccessibleTableModelChangeEvent* /*event*/) {}

void announceCellText(StringGrid& grid, GridCell c)
{
    if (QAccessible::isActive())
        raise(grid, QAccessible::NameChanged, c);
}

// Called once the cursor has moved, so the grid gives the new cell and the caller must pass the
// old one. Focus is raised last, after the selection has changed.
void announceCurrentCell(StringGrid& grid, GridCell previous)
{
    if (!QAccessible::isActive())
        return;
    const GridCell current{grid.col(), grid.row()};
    raise(grid, QAccessible::SelectionRemove, previous);
    raise(grid, QAccessible::SelectionAdd, current);
    if (grid.hasFocus())
        raise(grid, QAccessible::Focus, current);
}

// The grid queues this call when it gains the focus, and may have lost it again by the time it
// runs, so the focus is tested anew.
void announceFocusedCell(StringGrid& grid)
{
    if (QAccessible::isActive() && grid.hasFocus())
        raise(grid, QAccessible::Focus, {grid.col(), grid.row()});
}

} // namespace brammelot

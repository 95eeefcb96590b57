#pragma once

#include "grid_cursor.h"

#include <QAccessibleWidget>

#include <map>
#include <utility>

namespace brammelot {

class StringGrid;

// A StringGrid as assistive technology sees it: a table whose cells lie below
// the header row and right of the header column, with those as its headers.
// Its children are all cells of the grid, row by row, header cells included.
// A grid whose cells are named by their place (the field) offers no table
// interface: its squares are read one by one.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit GridAccessible(StringGrid* grid);
    ~GridAccessible() override;
    GridAccessible(const GridAccessible&) = delete;
    GridAccessible& operator=(const GridAccessible&) = delete;

    [[nodiscard]] static int childIndex(const StringGrid& grid, GridCell c);
    // The interface of a cell of `grid`, headers included; nothing outside it.
    [[nodiscard]] static QAccessibleInterface* cellOf(StringGrid* grid, GridCell c);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    [[nodiscard]] StringGrid* grid() const;
    [[nodiscard]] QAccessibleInterface* cell(GridCell c) const;

    // Cell interfaces are made when first asked for and kept, so that each
    // cell keeps one identity for assistive technology.
    mutable std::map<std::pair<int, int>, QAccessible::Id> cells_;
};

// What the grid tells assistive technology; each does nothing while none listens.
void announceCellText(StringGrid& grid, GridCell c);
void announceCurrentCell(StringGrid& grid, GridCell previous);
void announceFocusedCell(StringGrid& grid);

} // namespace brammelot

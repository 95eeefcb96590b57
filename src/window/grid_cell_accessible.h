#pragma once

#include "grid_cursor.h"

#include <QAccessibleInterface>
#include <QPointer>

namespace brammelot {

class StringGrid;

// One cell of a StringGrid as assistive technology sees it: a header cell of
// its row or column, or a cell of the table with its text, its place and
// whether it is the current cell.
class GridCellAccessible : public QAccessibleInterface,
                           public QAccessibleTableCellInterface,
                           public QAccessibleActionInterface {
public:
    GridCellAccessible(StringGrid* grid, GridCell cell);

    [[nodiscard]] GridCell cell() const { return cell_; }
    [[nodiscard]] const StringGrid* grid() const { return grid_; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

    // A cell of the table is pressed as the left mouse button presses it.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    [[nodiscard]] bool isHeader() const { return cell_.col == 0 || cell_.row == 0; }
    [[nodiscard]] QList<QAccessibleInterface*> header(GridCell at) const;

    QPointer<StringGrid> grid_;
    GridCell cell_;
};

} // namespace brammelot

#pragma once

#include "grid_cursor.h"
#include "text_grid.h"

#include <QFrame>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QObject;
class QPainter;

namespace brammelot {

// A grid of texts with one fixed header row and column, one current cell that
// is never a header cell, and no editing. The player moves the current cell with
// the mouse, the keys and the wheel; each move asks OnSelectCell first.
class StringGrid : public QFrame, public TextGrid {
    Q_OBJECT
    Q_PROPERTY(int colCount READ colCount WRITE setColCount)
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount)
    Q_PROPERTY(int defaultColWidth READ defaultColWidth WRITE setDefaultColWidth)
    Q_PROPERTY(int defaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
    Q_PROPERTY(bool drawFocusSelected READ drawFocusSelected WRITE setDrawFocusSelected)
    Q_PROPERTY(QString emptyCellName READ emptyCellName WRITE setEmptyCellName)

public:
    // Fires before the current cell moves; clearing CanSelect refuses the move.
    using SelectCellEvent = std::function<void(QObject* Sender, const std::int32_t& ACol,
                                               const std::int32_t& ARow, bool& CanSelect)>;

    // Draws over a cell once the grid has drawn it, clipped to the cell: marks
    // that belong to a program showing the grid, not to the grid.
    using DrawCellEvent = std::function<void(QPainter& painter, const GridCell& cell, const QRect& rect)>;

    explicit StringGrid(QWidget* parent = nullptr);

    [[nodiscard]] std::string cell(int col, int row) const override;
    void setCell(int col, int row, const std::string& text) override;

    [[nodiscard]] int colCount() const { return cursor_.cols(); }
    [[nodiscard]] int rowCount() const { return cursor_.rows(); }
    void setColCount(int cols);
    void setRowCount(int rows);
    [[nodiscard]] int defaultColWidth() const { return colWidth_; }
    [[nodiscard]] int defaultRowHeight() const { return rowHeight_; }
    void setDefaultColWidth(int width);
    void setDefaultRowHeight(int height);
    [[nodiscard]] bool drawFocusSelected() const { return drawFocusSelected_; }
    void setDrawFocusSelected(bool on);
    // Set, the grid is a board to assistive technology: each cell named by
    // its place and its text, this name standing for an empty text ("D8, 5",
    // "B1, leeg"), and no table, so that each square is read by itself.
    [[nodiscard]] QString emptyCellName() const { return emptyCellName_; }
    void setEmptyCellName(const QString& name) { emptyCellName_ = name; }

    [[nodiscard]] int col() const { return cursor_.current().col; }
    [[nodiscard]] int row() const { return cursor_.current().row; }

    // Where a cell is drawn, in widget coordinates, grid line excluded.
    [[nodiscard]] QRect cellRect(int col, int row) const;
    // The cell drawn at a point in widget coordinates, header cells included.
    [[nodiscard]] std::optional<GridCell> cellAt(QPoint pos) const;

    // What a left-button press on a cell does, the drag it starts aside.
    void press(GridCell c);

    // Ends a drag without selecting anything more, as when a handler has failed.
    void cancelDrag();

    // One wheel event, also when it reached the window rather than the grid;
    // it turns nothing unless the grid has the focus in the active window.
    void turnWheel(QWheelEvent* event);

    SelectCellEvent OnSelectCell;
    DrawCellEvent OnDrawCell;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    [[nodiscard]] std::size_t index(int col, int row) const;
    void stepTowards(QPoint pos);
    void select(std::optional<GridCell> c);
    void dragTo(QPoint pos);
    void stepTowardsPointer();
    void paintCell(QPainter& painter, GridCell c);
    void resizeCells();

    GridCursor cursor_{5, 5};
    int colWidth_ = 64;
    int rowHeight_ = 24;
    bool drawFocusSelected_ = false;
    QString emptyCellName_;
    std::vector<std::string> cells_;

    bool dragging_ = false;
    QPoint pointer_;
    QTimer dragStep_;
    int wheelRemainder_ = 0;
};

} // namespace brammelot

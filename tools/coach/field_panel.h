#pragma once

#include "game_record.h"

#include <QWidget>

#include <optional>
#include <vector>

class QLabel;
class QPainter;

namespace brammelot {
class StringGrid;
}

namespace brammelot::coach {

// A jump as marked on the field: the stone's square, its target and the
// squares it jumps over.
struct MarkedJump {
    int from = 0;
    int to = 0;
    std::vector<int> jumped;
    std::string name;
};

[[nodiscard]] MarkedJump markOf(const Board& position, const BoardJump& jump);

// What the two marks stand for: at a move of the game, the move played and a
// better one; stepping through the best line, the move just made (the field
// shows the position after it) and the next one.
enum class MarkMeaning { game, line };

struct FieldMarks {
    std::optional<MarkedJump> played; // drawn solid: the move played, or the one just made
    std::optional<MarkedJump> better; // drawn dashed: a better move, or the next one
    MarkMeaning meaning = MarkMeaning::game;
};

// How a mark is drawn: solid for the move played, dashed for a better one,
// each in its own colour, so that colour is never the only cue. Nothing of it
// is drawn inside `keepClear`, where the cell's digit stands.
enum class MarkKind { played, better };
void drawMark(QPainter& painter, const QRectF& cell, const MarkedJump& jump, int square, MarkKind kind,
              const QRectF& keepClear = {});

// The words a square's name gets for the marks on it: "played from", "jumped", "better to".
[[nodiscard]] QStringList markWords(const FieldMarks& marks, int square);

// The field as the game fills it, read-only, drawn for reading: the digits
// centred and the marks around them, the squares as large as the window
// allows. Each square is named as the game names it ("D4, 2", "B1, leeg"),
// with the marks on it; a legend and the marks in words follow.
class FieldPanel : public QWidget {
    Q_OBJECT

public:
    // The smallest square, in pixels, at which both marks still fit round a digit.
    static constexpr int kSmallestCell = 34;

    explicit FieldPanel(QWidget* parent = nullptr);

    void show(const FieldTexts& texts, const FieldMarks& marks);
    [[nodiscard]] StringGrid& grid() const { return *grid_; }
    [[nodiscard]] const FieldTexts& texts() const { return texts_; }
    [[nodiscard]] const FieldMarks& marks() const { return marks_; }
    [[nodiscard]] QString marksText() const;
    // Sizes the squares to `side` pixels each (at least kSmallestCell).
    void setCellSize(int side);
    [[nodiscard]] int cellSize() const;
    // Where the digit of a square's text stands in a cell at `cell`, as drawn.
    [[nodiscard]] QRectF digitRect(const QRectF& cell, const QString& text) const;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintCell(QPainter& painter, int col, int row, const QRect& rect);
    // The squares as large as the panel's height and the width of the area it sits in allow.
    void fitTo(QSize area);
    void fitSoon();

    StringGrid* grid_;
    QLabel* playedLegend_;
    QLabel* betterLegend_;
    QLabel* marksLabel_;
    FieldTexts texts_{};
    FieldMarks marks_;
    QWidget* watched_ = nullptr;
    bool fitPending_ = false;
};

} // namespace brammelot::coach

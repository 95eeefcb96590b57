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

struct FieldMarks {
    std::optional<MarkedJump> played;
    std::optional<MarkedJump> better;
};

// How a mark is drawn: solid for the move played, dashed for a better one,
// each in its own colour, so that colour is never the only cue.
enum class MarkKind { played, better };
void drawMark(QPainter& painter, const QRect& cell, const MarkedJump& jump, int square, MarkKind kind);

// The field as the game draws it, read-only, with the marks, a legend, and
// the marks said in words for those who do not see them.
class FieldPanel : public QWidget {
    Q_OBJECT

public:
    explicit FieldPanel(QWidget* parent = nullptr);

    void show(const FieldTexts& texts, const FieldMarks& marks);
    [[nodiscard]] StringGrid& grid() const { return *grid_; }
    [[nodiscard]] const FieldMarks& marks() const { return marks_; }
    [[nodiscard]] QString marksText() const;

private:
    StringGrid* grid_;
    QLabel* marksLabel_;
    FieldMarks marks_;
};

// The game's field settings: size, cells, font and name.
void setUpField(StringGrid& grid);

} // namespace brammelot::coach

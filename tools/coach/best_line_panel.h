#pragma once

#include "game_record.h"

#include <QWidget>

#include <vector>

class QAction;
class QLabel;
class QListWidget;

namespace brammelot::coach {

// The best line from the selected position: a row for the position and one a
// jump, and the steppers First, Back, Forward and Last, on Home, Left, Right
// and End while the panel has the focus.
class BestLinePanel : public QWidget {
    Q_OBJECT

public:
    enum class Step { first, back, forward, last };

    explicit BestLinePanel(QWidget* parent = nullptr);

    // The steppers' actions are the panel's actions(), for a menu to offer them too.
    [[nodiscard]] QListWidget& list() const { return *list_; }

    // Shows `jumps` under `heading` with their running total, row `current` chosen.
    void showLine(const QString& heading, const std::vector<BoardJump>& jumps, int current);
    // Shows why there is no line to step through.
    void showProblem(const QString& problem);
    void clear();
    // Chooses a row without saying so.
    void setCurrent(int row);
    // Says that the line shown is no longer the best one found, and offers the new one.
    void setOutdated(bool outdated);
    [[nodiscard]] bool outdated() const;
    [[nodiscard]] QAction& newLineAction() const { return *newLine_; }

signals:
    void stepRequested(Step step);
    void newLineRequested();

private:
    void showRows(const QStringList& rows);

    QListWidget* list_;
    QLabel* outdated_;
    QAction* newLine_;
};

} // namespace brammelot::coach

/*
 * Shows one line of jumps as list rows and turns its buttons and keys into signals, leaving the
 * owner to decide which step is current. Row 0 is the position itself and row n the position after
 * n jumps, so a row number is also a count of steps. A line, a problem text and an empty panel all
 * go through showRows, which edits the list with its signals blocked, so that filling it does not
 * look like a choice by the player.
 */
#include "best_line_panel.h"

#include "names.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace brammelot::coach {

BestLinePanel::BestLinePanel(QWidget* parent)
    : QWidget(parent), list_(new QListWidget(this)), outdated_(new QLabel(this)), newLine_(new QAction(this))
{
    list_->setAccessibleName(tr("Best line from here"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(tr("&Best line from here"), this);
    title->setBuddy(list_);
    layout->addWidget(title);
    layout->addWidget(list_, 1);
    auto* steppers = new QHBoxLayout;
    // One action serves as shortcut, panel action and button. The outer captures are references,
    // good only during construction; the triggered handler outlives it and so copies step.
    const auto stepAction = [&](const QString& text, QKeySequence key, Step step) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // Limits the key to the panel and its children, so Left or Home keep their usual meaning
        // in the window's other widgets.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, step] { emit stepRequested(step); });
        addAction(action);
        auto* button = new QToolButton(this);
        button->setDefaultAction(action);
        button->setFocusPolicy(Qt::TabFocus);
        steppers->addWidget(button);
    };
    stepAction(tr("First"), Qt::Key_Home, Step::first);
    stepAction(tr("Back"), Qt::Key_Left, Step::back);
    stepAction(tr("Forward"), Qt::Key_Right, Step::forward);
    stepAction(tr("Last"), Qt::Key_End, Step::last);
    layout->addLayout(steppers);

    // A line found better while the player reads or steps through the old one
    // does not replace it under them: they are told, and take it when they choose.
    outdated_->setText(tr("A better line has been found since this one was shown."));
    outdated_->setAccessibleDescription(tr("Best line"));
    outdated_->setWordWrap(true);
    outdated_->hide();
    newLine_->setText(tr("Show the &new line"));
    newLine_->setShortcut(Qt::Key_F5);
    newLine_->setEnabled(false);
    connect(newLine_, &QAction::triggered, this, &BestLinePanel::newLineRequested);
    addAction(newLine_);
    auto* newLineButton = new QToolButton(this);
    newLineButton->setDefaultAction(newLine_);
    newLineButton->setFocusPolicy(Qt::TabFocus);
    auto* note = new QHBoxLayout;
    note->addWidget(outdated_, 1);
    note->addWidget(newLineButton);
    // The title, the list and the steppers hold places 0 to 2, so this puts the notice between the
    // list and the steppers.
    layout->insertLayout(2, note);
    // The action was disabled before this connection was made, so the button still needs its own
    // first hide below.
    connect(newLine_, &QAction::enabledChanged, newLineButton, &QWidget::setVisible);
    newLineButton->hide();
}

void BestLinePanel::setOutdated(bool outdated)
{
    outdated_->setVisible(outdated);
    newLine_->setEnabled(outdated);
}

bool BestLinePanel::outdated() const
{
    // The action's enabled state is the record of the flag; switching it elsewhere would change
    // this answer.
    return newLine_->isEnabled();
}

void BestLinePanel::showLine(const QString& heading, const std::vector<BoardJump>& jumps, int current)
{
    QStringList rows{heading};
    int total = 0;
    for (std::size_t i = 0; i < jumps.size(); ++i) {
        // Points of 3 and then 5 give rows ending in "3 (total 3)" and "5 (total 8)".
        total += jumps[i].points;
        rows << tr("%1. %2 %3 (total %4)").arg(i + 1).arg(QString::fromStdString(analysis::jumpName(jumps[i]))).arg(jumps[i].points).arg(total);
    }
    showRows(rows);
    setCurrent(current);
}

void BestLinePanel::showProblem(const QString& problem)
{
    showRows({problem});
}

void BestLinePanel::clear()
{
    showRows({});
}

// Rows changed in place, never the list rebuilt: a rebuilt list is a new
// list to a screen reader, which then reads it wherever the focus is.
void BestLinePanel::showRows(const QStringList& rows)
{
    const QSignalBlocker quiet(list_);
    // Surplus rows go from the end, so those that stay keep their numbers. takeItem gives up
    // ownership, hence the delete.
    while (list_->count() > rows.size())
        delete list_->takeItem(list_->count() - 1);
    for (int row = 0; row < rows.size(); ++row) {
        if (row < list_->count()) {
            if (list_->item(row)->text() != rows[row])
                list_->item(row)->setText(rows[row]);
        } else {
            list_->addItem(rows[row]);
        }
    }
}

void BestLinePanel::setCurrent(int row)
{
    // Unblocked, currentRowChanged would report this row as if the player had chosen it.
    const QSignalBlocker quiet(list_);
    if (list_->currentRow() != row)
        list_->setCurrentRow(row);
}

} // namespace brammelot::coach

#include "review_table.h"

#include "review_text.h"

#include <QHeaderView>

namespace brammelot::coach {

using solve::GameReview;
using solve::Range;
using solve::ReviewedMove;

const QStringList ReviewTable::kColumnTitles{QStringLiteral("move"),        QStringLiteral("played"),
                                             QStringLiteral("points"),      QStringLiteral("best before"),
                                             QStringLiteral("lost"),        QStringLiteral("better move")};

ReviewTable::ReviewTable(QWidget* parent) : QTableWidget(0, static_cast<int>(kColumnTitles.size()), parent)
{
    setHorizontalHeaderLabels(kColumnTitles);
    setAccessibleName(tr("Review"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setMinimumWidth(420);
}

void ReviewTable::fill(const GameReview& review, bool known)
{
    const int rows = static_cast<int>(review.moves.size());
    if (rowCount() != rows)
        setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const ReviewedMove& m = review.moves[static_cast<std::size_t>(row)];
        const Range lost = m.lost();
        const auto better = m.betterMove();
        const QStringList cells{QString::number(row + 1),
                                jumpLabel(m.played),
                                QString::number(m.played.points),
                                known ? rangeText(m.bestBefore) : QStringLiteral("?"),
                                known ? rangeText(lost) : QStringLiteral("?"),
                                better ? QStringLiteral("%1 %2").arg(jumpLabel(*better)).arg(better->points) : QString()};
        // A move proven to lose points stands out: bold, tinted, and a mark before its number.
        const bool lostPoints = lost.low > 0;
        for (int col = 0; col < cells.size(); ++col) {
            QTableWidgetItem* cell = item(row, col);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(row, col, cell);
            }
            const QString text = col == 0 && lostPoints ? QStringLiteral("▼ ") + cells[col] : cells[col];
            if (cell->text() != text)
                cell->setText(text);
            QFont bold = font();
            bold.setBold(lostPoints);
            cell->setFont(bold);
            cell->setBackground(lostPoints ? QBrush(QColor(255, 228, 204)) : QBrush());
            cell->setTextAlignment(col == 1 || col == 5 ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                        : (Qt::AlignRight | Qt::AlignVCenter));
        }
    }
}

} // namespace brammelot::coach

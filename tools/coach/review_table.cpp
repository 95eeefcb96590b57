#include "review_table.h"

#include "review_text.h"

#include <QHeaderView>

#include <algorithm>

namespace brammelot::coach {

using analysis::kColumns;

namespace {

// A cell that a screen reader hears with its column's meaning, worked out
// from its text so that the two never disagree.
class ReviewCell : public QTableWidgetItem {
public:
    [[nodiscard]] QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole && column() >= 0)
            return cellSpeech(static_cast<std::size_t>(column()), text().toStdString());
        return QTableWidgetItem::data(role);
    }
};

} // namespace

ReviewTable::ReviewTable(QWidget* parent) : QTableWidget(0, static_cast<int>(kColumns.size()), parent)
{
    QStringList titles;
    for (const analysis::Column& column : kColumns)
        titles << QString::fromUtf8(column.title.data(), static_cast<qsizetype>(column.title.size()));
    setHorizontalHeaderLabels(titles);
    // What each column means, for the pointer and for screen readers.
    const QStringList meanings{
        tr("move: the move's number in the game"),
        tr("played: the move played, from square to square"),
        tr("points: the points the move played scored"),
        tr("best before: the most this game could still have scored before this move"),
        tr("lost: the points this move lost against the best play from before it"),
        tr("better move: a move that keeps the best before, and the points it scores itself"),
    };
    for (int col = 0; col < columnCount() && col < meanings.size(); ++col) {
        horizontalHeaderItem(col)->setToolTip(meanings[col]);
        horizontalHeaderItem(col)->setData(Qt::AccessibleDescriptionRole, meanings[col]);
    }
    setAccessibleName(tr("Review"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table, as from every other part of the window; the arrows move in it.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    setMinimumWidth(420);
}

void ReviewTable::showReview(const analysis::ReviewView& view)
{
    const analysis::ReviewChanges changes = analysis::changesBetween(shown_, view);
    shown_ = view;
    const int rows = static_cast<int>(view.rows.size());
    if (changes.rows) {
        setRowCount(rows);
        for (int row = 0; row < rows; ++row)
            showRow(row);
        return;
    }
    for (const auto& [row, column] : changes.cells) {
        showCell(static_cast<int>(row), static_cast<int>(column));
        // The shade follows the points lost.
        if (column == analysis::kLostColumn && view.rows[row].lostPoints)
            showRow(static_cast<int>(row));
    }
    for (const std::size_t row : changes.marks)
        showRow(static_cast<int>(row));
}

// A row as a whole: its cells, and how it stands out.
void ReviewTable::showRow(int row)
{
    const analysis::ReviewRow& shown = shown_.rows[static_cast<std::size_t>(row)];
    QFont bold = font();
    bold.setBold(shown.lostPoints);
    for (int col = 0; col < columnCount(); ++col) {
        QTableWidgetItem* cell = item(row, col);
        if (!cell) {
            cell = new ReviewCell;
            cell->setTextAlignment(kColumns[static_cast<std::size_t>(col)].align == analysis::Align::Left
                                       ? (Qt::AlignLeft | Qt::AlignVCenter)
                                       : (Qt::AlignRight | Qt::AlignVCenter));
            setItem(row, col, cell);
        }
        showCell(row, col);
        cell->setFont(bold);
        cell->setBackground(shown.lostPoints ? QBrush(lostShade(provenLoss(shown))) : QBrush());
    }
    setRowHidden(row, mistakesOnly_ && !shown.lostPoints);
}

// A cell's text, set only when it changed: every change is an event a screen reader may speak.
void ReviewTable::showCell(int row, int col)
{
    const QString text = QString::fromStdString(shown_.rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(col)]);
    if (item(row, col)->text() != text)
        item(row, col)->setText(text);
}

int ReviewTable::provenLoss(const analysis::ReviewRow& row)
{
    // The least the move is proven to have lost: the lost cell's number, or
    // the low end of its range.
    const std::string& lost = row.cells[analysis::kLostColumn];
    int points = 0;
    for (const char c : lost) {
        if (c < '0' || c > '9')
            break;
        points = points * 10 + (c - '0');
    }
    return points;
}

QColor ReviewTable::lostShade(int points)
{
    // Light for a point or two, deepest from ten: the more lost, the more it stands out.
    const int depth = std::clamp(points, 1, 10);
    const auto mix = [depth](int light, int deep) { return light + (deep - light) * depth / 10; };
    return {mix(255, 242), mix(240, 170), mix(224, 110)};
}

void ReviewTable::setMistakesOnly(bool only)
{
    mistakesOnly_ = only;
    for (int row = 0; row < rowCount() && row < static_cast<int>(shown_.rows.size()); ++row)
        setRowHidden(row, only && !shown_.rows[static_cast<std::size_t>(row)].lostPoints);
}

} // namespace brammelot::coach

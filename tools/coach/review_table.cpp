#include "review_table.h"

#include <QHeaderView>

namespace brammelot::coach {

using analysis::kColumns;

ReviewTable::ReviewTable(QWidget* parent) : QTableWidget(0, static_cast<int>(kColumns.size()), parent)
{
    QStringList titles;
    for (const analysis::Column& column : kColumns)
        titles << QString::fromUtf8(column.title.data(), static_cast<qsizetype>(column.title.size()));
    setHorizontalHeaderLabels(titles);
    setAccessibleName(tr("Review"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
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
        const std::string& text = view.rows[row].cells[column];
        item(static_cast<int>(row), static_cast<int>(column))->setText(QString::fromStdString(text));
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
            cell = new QTableWidgetItem;
            cell->setTextAlignment(kColumns[static_cast<std::size_t>(col)].align == analysis::Align::Left
                                       ? (Qt::AlignLeft | Qt::AlignVCenter)
                                       : (Qt::AlignRight | Qt::AlignVCenter));
            setItem(row, col, cell);
        }
        const QString text = QString::fromStdString(shown.cells[static_cast<std::size_t>(col)]);
        if (cell->text() != text)
            cell->setText(text);
        cell->setFont(bold);
        cell->setBackground(shown.lostPoints ? QBrush(QColor(255, 228, 204)) : QBrush());
    }
}

} // namespace brammelot::coach

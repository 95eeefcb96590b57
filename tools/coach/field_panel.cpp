#include "field_panel.h"

#include "names.h"
#include "string_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace brammelot::coach {

namespace {

const QColor kPlayedColour(0, 84, 166);
const QColor kBetterColour(204, 85, 0);

QPen markPen(MarkKind kind)
{
    return kind == MarkKind::played ? QPen(kPlayedColour, 2, Qt::SolidLine) : QPen(kBetterColour, 2, Qt::DashLine);
}

// A sample of both marks for the legend: a boxed stone, a struck one and a ringed target.
QPixmap legendSample(MarkKind kind)
{
    constexpr int kCell = 18;
    QPixmap pixmap(3 * kCell + 4, kCell);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const MarkedJump sample{0, 2, {1}, {}};
    for (int square = 0; square < 3; ++square)
        drawMark(painter, QRect(square * (kCell + 2), 0, kCell, kCell), sample, square, kind);
    return pixmap;
}

QWidget* legendRow(MarkKind kind, const QString& text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sample = new QLabel(row);
    sample->setPixmap(legendSample(kind));
    auto* label = new QLabel(text, row);
    layout->addWidget(sample);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

MarkedJump markOf(const Board& position, const BoardJump& jump)
{
    MarkedJump mark{jump.from, jump.to, {}, analysis::jumpName(jump)};
    const JumpPath& path = jumpPath(jump.from, position.stone(jump.from), jump.direction);
    for (int k = 0; k < path.length; ++k)
        mark.jumped.push_back(path.squares[static_cast<std::size_t>(k)]);
    return mark;
}

void drawMark(QPainter& painter, const QRect& cell, const MarkedJump& jump, int square, MarkKind kind)
{
    // The better move's marks sit inside the played one's where both meet.
    const int inset = kind == MarkKind::played ? 1 : 4;
    const QRectF box = QRectF(cell).adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(markPen(kind));
    painter.setBrush(Qt::NoBrush);
    if (square == jump.from)
        painter.drawRect(box);
    if (square == jump.to)
        painter.drawEllipse(box);
    if (std::find(jump.jumped.begin(), jump.jumped.end(), square) != jump.jumped.end())
        painter.drawLine(kind == MarkKind::played ? QLineF(box.topLeft(), box.bottomRight())
                                                  : QLineF(box.bottomLeft(), box.topRight()));
    painter.restore();
}

void setUpField(StringGrid& grid)
{
    grid.setColCount(kFieldCols);
    grid.setRowCount(kFieldRows);
    grid.setDefaultColWidth(25);
    grid.setDefaultRowHeight(25);
    grid.setDrawFocusSelected(true);
    grid.setFixedSize(263, 265);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setPixelSize(16);
    grid.setFont(font);
    grid.setAccessibleName(QStringLiteral("Field"));
}

FieldPanel::FieldPanel(QWidget* parent) : QWidget(parent), grid_(new StringGrid(this)), marksLabel_(new QLabel(this))
{
    setUpField(*grid_);
    grid_->OnDrawCell = [this](QPainter& painter, const GridCell& cell, const QRect& rect) {
        if (cell.col < 1 || cell.row < 1)
            return;
        const int square = squareIndex({cell.col, cell.row});
        if (marks_.played)
            drawMark(painter, rect, *marks_.played, square, MarkKind::played);
        if (marks_.better)
            drawMark(painter, rect, *marks_.better, square, MarkKind::better);
    };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addWidget(legendRow(MarkKind::played, tr("move played, solid: stone boxed, jumped ╲, target ringed"), this));
    layout->addWidget(legendRow(MarkKind::better, tr("better move, dashed: stone boxed, jumped ╱, target ringed"), this));
    marksLabel_->setAccessibleDescription(tr("Marks"));
    marksLabel_->setWordWrap(true);
    marksLabel_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(marksLabel_);
    layout->addStretch(1);
}

void FieldPanel::show(const FieldTexts& texts, const FieldMarks& marks)
{
    marks_ = marks;
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col)
            grid_->setCell(col, row, texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    }
    grid_->update();
    marksLabel_->setText(marksText());
}

QString FieldPanel::marksText() const
{
    QStringList parts;
    if (marks_.played)
        parts << tr("played: %1").arg(QString::fromStdString(marks_.played->name));
    if (marks_.better)
        parts << tr("better: %1").arg(QString::fromStdString(marks_.better->name));
    return parts.join(QStringLiteral(" · "));
}

} // namespace brammelot::coach

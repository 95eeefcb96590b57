#include "field_panel.h"

#include "names.h"
#include "string_grid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brammelot::coach {

namespace {

const QColor kPlayedColour(0, 84, 166);
const QColor kBetterColour(204, 85, 0);

// The grid's sunken frame and the line between cells, as the game draws them.
constexpr int kGridFrame = 2;
constexpr int kGridLine = 1;
// The font's pixel size against the square's: a digit's ink about a third of
// the square, large, with room for two marks round it.
constexpr double kFontShare = 0.5;
// The field takes at most this share of the window's width, and leaves the
// table at least this much.
constexpr double kFieldShareOfWidth = 0.6;
constexpr int kTableRoom = 460;

int extentOf(int side, int cells)
{
    return 2 * kGridFrame + cells * (side + kGridLine) - kGridLine;
}

// Holds the grid at the size the panel gives it, and lets the panel shrink
// below it: the window must stay free to become smaller.
class GridHolder : public QWidget {
public:
    GridHolder(StringGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) { grid->setParent(this); }
    QSize sizeHint() const override { return grid_->size(); }
    QSize minimumSizeHint() const override
    {
        return {extentOf(FieldPanel::kSmallestCell, kFieldCols), extentOf(FieldPanel::kSmallestCell, kFieldRows)};
    }

private:
    StringGrid* grid_;
};

// The bands of a cell, outside in: the cursor, the played move's mark, the
// better move's mark, and the digit in the middle.
struct CellBands {
    int cursor;
    double pen;
    double playedInset;
    double betterInset;
};

CellBands bandsOf(double side)
{
    const int cursor = std::max(2, static_cast<int>(side / 12.0));
    const double pen = std::max(2.0, side / 16.0);
    // A pixel between the cursor and the mark's softened edge.
    const double played = cursor + 2.0 + pen / 2.0;
    return {cursor, pen, played, played + pen + 2.0};
}

QPen markPen(MarkKind kind, double width)
{
    return kind == MarkKind::played ? QPen(kPlayedColour, width, Qt::SolidLine) : QPen(kBetterColour, width, Qt::DashLine);
}

// A sample of a mark for the legend: a boxed stone, a struck one and a ringed
// target, drawn as on the smallest squares and shown smaller.
QPixmap legendSample(MarkKind kind, int height)
{
    constexpr int kCell = FieldPanel::kSmallestCell;
    QPixmap pixmap(3 * kCell + 8, kCell);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const MarkedJump sample{0, 2, {1}, {}};
    for (int square = 0; square < 3; ++square)
        drawMark(painter, QRectF(square * (kCell + 4), 0, kCell, kCell), sample, square, kind);
    painter.end();
    return pixmap.scaledToHeight(height, Qt::SmoothTransformation);
}

QLabel* legendRow(MarkKind kind, QLabel* text, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* sample = new QLabel(row);
    sample->setPixmap(legendSample(kind, std::max(20, text->fontMetrics().height() + 6)));
    layout->addWidget(sample);
    layout->addWidget(text, 1);
    return text;
}

bool contains(const std::vector<int>& squares, int square)
{
    return std::find(squares.begin(), squares.end(), square) != squares.end();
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

void drawMark(QPainter& painter, const QRectF& cell, const MarkedJump& jump, int square, MarkKind kind,
              const QRectF& keepClear)
{
    const bool from = square == jump.from;
    const bool to = square == jump.to;
    const bool over = contains(jump.jumped, square);
    if (!from && !to && !over)
        return;
    const CellBands bands = bandsOf(std::min(cell.width(), cell.height()));
    // The better move's marks sit inside the played one's where both meet.
    const double inset = kind == MarkKind::played ? bands.playedInset : bands.betterInset;
    const QRectF box = cell.adjusted(inset, inset, -inset, -inset);
    painter.save();
    if (!keepClear.isEmpty()) {
        QPainterPath outside;
        outside.addRect(cell);
        QPainterPath digit;
        digit.addRect(keepClear);
        painter.setClipPath(outside.subtracted(digit), Qt::IntersectClip);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(markPen(kind, bands.pen));
    painter.setBrush(Qt::NoBrush);
    if (from)
        painter.drawRect(box);
    if (to)
        painter.drawEllipse(box);
    if (over)
        painter.drawLine(kind == MarkKind::played ? QLineF(box.topLeft(), box.bottomRight())
                                                  : QLineF(box.bottomLeft(), box.topRight()));
    painter.restore();
}

QStringList markWords(const FieldMarks& marks, int square)
{
    const bool game = marks.meaning == MarkMeaning::game;
    QStringList words;
    const auto add = [&](const std::optional<MarkedJump>& jump, const QString& from, const QString& over,
                         const QString& to) {
        if (!jump)
            return;
        if (square == jump->from)
            words << from;
        if (contains(jump->jumped, square))
            words << over;
        if (square == jump->to)
            words << to;
    };
    if (game) {
        add(marks.played, FieldPanel::tr("played from"), FieldPanel::tr("jumped"), FieldPanel::tr("played to"));
        add(marks.better, FieldPanel::tr("better from"), FieldPanel::tr("better jumps"), FieldPanel::tr("better to"));
    } else {
        add(marks.played, FieldPanel::tr("just made from"), FieldPanel::tr("just taken"), FieldPanel::tr("just made to"));
        add(marks.better, FieldPanel::tr("next from"), FieldPanel::tr("next jumps"), FieldPanel::tr("next to"));
    }
    return words;
}

FieldPanel::FieldPanel(QWidget* parent)
    : QWidget(parent),
      grid_(new StringGrid(this)),
      playedLegend_(new QLabel(this)),
      betterLegend_(new QLabel(this)),
      marksLabel_(new QLabel(this))
{
    grid_->setColCount(kFieldCols);
    grid_->setRowCount(kFieldRows);
    // The cursor is drawn by the panel, and only while the field has the focus.
    grid_->setDrawFocusSelected(true);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    grid_->setFont(font);
    grid_->setAccessibleName(tr("Field"));
    // Each square read as the game's own field reads it.
    grid_->setEmptyCellName(QStringLiteral("leeg"));
    grid_->OnDrawCell = [this](QPainter& painter, const GridCell& cell, const QRect& rect) {
        paintCell(painter, cell.col, cell.row, rect);
    };
    setCellSize(kSmallestCell);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new GridHolder(grid_, this));
    layout->addWidget(legendRow(MarkKind::played, playedLegend_, this)->parentWidget());
    layout->addWidget(legendRow(MarkKind::better, betterLegend_, this)->parentWidget());
    marksLabel_->setAccessibleDescription(tr("Marks"));
    marksLabel_->setWordWrap(true);
    marksLabel_->setMinimumHeight(2 * marksLabel_->fontMetrics().lineSpacing());
    marksLabel_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(marksLabel_);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    show({}, {});
    if (parent != nullptr) {
        watched_ = parent;
        parent->installEventFilter(this);
    }
}

void FieldPanel::setCellSize(int side)
{
    side = std::max(side, kSmallestCell);
    QFont font = grid_->font();
    font.setPixelSize(static_cast<int>(std::lround(side * kFontShare)));
    grid_->setFont(font);
    grid_->setDefaultColWidth(side);
    grid_->setDefaultRowHeight(side);
    grid_->resize(extentOf(side, kFieldCols), extentOf(side, kFieldRows));
    if (grid_->parentWidget() != nullptr)
        grid_->parentWidget()->updateGeometry();
}

int FieldPanel::cellSize() const
{
    return grid_->defaultColWidth();
}

QRectF FieldPanel::digitRect(const QRectF& cell, const QString& text) const
{
    if (text.isEmpty())
        return {};
    const QFontMetricsF metrics(grid_->font());
    QRectF ink = metrics.tightBoundingRect(text);
    ink.moveCenter(cell.center());
    return ink;
}

void FieldPanel::paintCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const QString text = QString::fromStdString(texts_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]);
    const bool header = col == 0 || row == 0;
    painter.fillRect(rect, palette().color(header ? QPalette::Button : QPalette::Base));
    const QRectF digit = digitRect(rect, text);
    if (!text.isEmpty()) {
        // Placed by its ink, so that the digit stands in the middle of the marks.
        const QFontMetricsF metrics(grid_->font());
        const QRectF ink = metrics.tightBoundingRect(text);
        painter.setFont(grid_->font());
        painter.setPen(palette().color(header ? QPalette::ButtonText : QPalette::Text));
        painter.drawText(digit.topLeft() - ink.topLeft(), text);
    }
    if (header)
        return;
    const int square = squareIndex({col, row});
    // Two pixels round the digit stay clear of every mark.
    const QRectF clear = digit.isEmpty() ? QRectF() : digit.adjusted(-2, -2, 2, 2);
    if (marks_.played)
        drawMark(painter, rect, *marks_.played, square, MarkKind::played, clear);
    if (marks_.better)
        drawMark(painter, rect, *marks_.better, square, MarkKind::better, clear);
    if (grid_->hasFocus() && col == grid_->col() && row == grid_->row()) {
        // The cursor: a band along the cell's edge, outside every mark.
        const int band = bandsOf(rect.width()).cursor;
        painter.save();
        painter.setClipRegion(QRegion(rect).subtracted(QRegion(rect.adjusted(band, band, -band, -band))),
                              Qt::IntersectClip);
        painter.fillRect(rect, palette().color(QPalette::Highlight));
        painter.restore();
    }
}

void FieldPanel::show(const FieldTexts& texts, const FieldMarks& marks)
{
    texts_ = texts;
    marks_ = marks;
    // The grid holds what each cell is called: the panel draws the digits itself.
    const QString empty = grid_->emptyCellName();
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col) {
            const std::string& text = texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            const QStringList words = col > 0 && row > 0 ? markWords(marks, squareIndex({col, row})) : QStringList();
            if (words.isEmpty()) {
                grid_->setCell(col, row, text);
                continue;
            }
            const QString stone = text.empty() ? empty : QString::fromStdString(text);
            grid_->setCell(col, row, (QStringList{stone} + words).join(QStringLiteral(", ")).toStdString());
        }
    }
    grid_->update();
    const bool game = marks.meaning == MarkMeaning::game;
    playedLegend_->setText(game ? tr("move played, solid: stone boxed, jumped ╲, target ringed")
                                : tr("move just made, solid: from boxed, taken ╲, stone ringed"));
    betterLegend_->setText(game ? tr("better move, dashed: stone boxed, jumped ╱, target ringed")
                                : tr("next move, dashed: stone boxed, jumped ╱, target ringed"));
    marksLabel_->setText(marksText());
}

QString FieldPanel::marksText() const
{
    const bool game = marks_.meaning == MarkMeaning::game;
    QStringList parts;
    if (marks_.played)
        parts << (game ? tr("played: %1") : tr("just made: %1")).arg(QString::fromStdString(marks_.played->name));
    if (marks_.better)
        parts << (game ? tr("better: %1") : tr("next: %1")).arg(QString::fromStdString(marks_.better->name));
    return parts.join(QStringLiteral(" · "));
}

bool FieldPanel::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ParentChange:
        // Fitted to the area the panel sits in, whose width counts too; a
        // panel on its own keeps the size it is given.
        if (watched_)
            watched_->removeEventFilter(this);
        watched_ = parentWidget();
        if (watched_)
            watched_->installEventFilter(this);
        break;
    case QEvent::Resize:
        fitSoon();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool FieldPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == watched_ && event->type() == QEvent::Resize)
        fitSoon();
    return QWidget::eventFilter(watched, event);
}

// Once the layouts have placed everything: a new size asked for in the
// middle of their work could be lost.
void FieldPanel::fitSoon()
{
    if (!watched_ || fitPending_)
        return;
    fitPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        fitPending_ = false;
        if (watched_)
            fitTo(static_cast<QWidget*>(watched_)->size());
    }, Qt::QueuedConnection);
}

void FieldPanel::fitTo(QSize area)
{
    // Below the grid: both legends and two lines of marks, with the layout's spacing.
    const int below = playedLegend_->parentWidget()->sizeHint().height()
                      + betterLegend_->parentWidget()->sizeHint().height() + marksLabel_->minimumHeight()
                      + 3 * (layout() ? layout()->spacing() : 0);
    const int tall = height() - below;
    const int wide = std::min(static_cast<int>(area.width() * kFieldShareOfWidth), area.width() - kTableRoom);
    const int extent = std::min(tall, wide);
    const int side = std::max(kSmallestCell, (extent - 2 * kGridFrame + kGridLine) / kFieldCols - kGridLine);
    if (side != cellSize())
        setCellSize(side);
}

} // namespace brammelot::coach

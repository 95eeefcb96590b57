#include "tform1.h"

#include "field.h"
#include "game_status.h"
#include "handler_guard.h"
#include "result_file.h"

#include <QWheelEvent>
#include <QWindow>

#include <string>

TForm1* Form1 = nullptr;

namespace {

// Where the window opens, its frame's top-left corner on the screen.
constexpr QPoint kDesignedPosition{203, 128};

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Form1 names the window from its creation on, FormCreate included.
    Form1 = this;
    setupUi(this);
    status_ = new brammelot::GameStatus(this);
    status_->setShownBy({Label1, Label4, Label5, Label3, Label2});
    applyFontPixelHeights();
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    move(kDesignedPosition);
    // Show the save path from its start, not scrolled to its end.
    Edit1->setCursorPosition(0);
    game_.emplace(brammelot::GameControls{.field = *StringGrid1,
                                          .log = *StringGrid2,
                                          .fromCaption = *Label1,
                                          .scoreCaption = *Label2,
                                          .pickedCaption = *Label4,
                                          .toCaption = *Label5});
    wireHandlers();
    StringGrid1->setFocus();
    // Every control exists with its settings before the game is set up.
    brammelot::deliverGuarded(this, [this] { FormCreate(this); });
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// The form description gives font sizes in pixels, as the layout is in pixels;
// a point size would make the texts outgrow their places on a screen whose
// logical resolution is not 96 dpi. Parents first, so children inherit.
void TForm1::applyFontPixelHeights()
{
    QList<QWidget*> widgets{this};
    widgets += findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("fontPixelHeight");
        if (!height.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(height.toInt());
        widget->setFont(font);
    }
}

void TForm1::wireHandlers()
{
    StringGrid1->OnSelectCell = [this](QObject* Sender, const std::int32_t& ACol, const std::int32_t& ARow,
                                       bool& CanSelect) {
        // A failed handler leaves the current square where it was.
        if (!brammelot::deliverGuarded(this, [&] { StringGrid1SelectCell(Sender, ACol, ARow, CanSelect); }))
            CanSelect = false;
    };
    connect(Button1, &QPushButton::clicked, this,
            [this] { brammelot::deliverGuarded(this, [this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { brammelot::deliverGuarded(this, [this] { Button2Click(Button2); }); });
}

void TForm1::FormCreate(QObject* /*Sender*/)
{
    game_->create();
    updateStatus();
}

void TForm1::StringGrid1SelectCell(QObject* /*Sender*/, const std::int32_t& ACol, const std::int32_t& ARow,
                                   bool& /*CanSelect*/)
{
    const bool wasPicked = game_->StonePicked;
    const std::int32_t wasMove = game_->MoveNumber;
    const brammelot::Square from{game_->FromCol, game_->FromRow};
    game_->select(ACol, ARow);
    tellSelection(wasPicked, wasMove, from, {ACol, ARow});
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    game_->reset();
    updateStatus();
    status_->announce(QStringLiteral("nieuw spel"));
}

namespace {

QString points(const std::string& count)
{
    return QString::fromStdString(count) + (count == "1" ? QStringLiteral(" punt") : QStringLiteral(" punten"));
}

} // namespace

// The words follow the window's own: Dutch, as the field, the log and the
// labels are.
void TForm1::tellSelection(bool wasPicked, std::int32_t wasMove, brammelot::Square from, brammelot::Square at)
{
    updateStatus();
    const auto name = [this](brammelot::Square s) {
        return QString::fromStdString(brammelot::cellName(*StringGrid1, s));
    };
    const auto stone = [this](brammelot::Square s) {
        return QString::fromStdString(StringGrid1->cell(s.col, s.row));
    };
    // A finished game picks nothing, so tells nothing.
    if (!wasPicked) {
        if (game_->StonePicked)
            status_->announce(QStringLiteral("%1 opgepakt, een %2").arg(name(at), stone(at)));
        return;
    }
    if (game_->MoveNumber == wasMove) {
        // The current square's own reading may be cut short by this one.
        const QString there = stone(at).isEmpty() ? QStringLiteral("leeg") : stone(at);
        status_->announce(QStringLiteral("%1, %2. Geen zet, %3 losgelaten").arg(name(at), there, name(from)));
        return;
    }
    const std::string scored = StringGrid2->cell(3, wasMove);
    QString told = QStringLiteral("%1 naar %2, %3, stand %4")
                       .arg(name(from), name(at), points(scored), QString::fromStdString(Label2->caption()));
    if (game_->isOver())
        told += QStringLiteral(". Spel afgelopen, %1").arg(points(Label2->caption()));
    status_->announce(told);
}

// The score and the picked stone are named with what they show, and the
// status line says both.
void TForm1::updateStatus()
{
    const QString score = QString::fromStdString(Label2->caption());
    const QString picked = QString::fromStdString(Label4->caption());
    const auto name = [](QWidget* label, const QString& text) {
        // Naming a widget tells assistive technology even when nothing changed.
        if (label->accessibleName() != text)
            label->setAccessibleName(text);
    };
    name(Label2, Label3->text() + ' ' + score);
    name(Label4, QStringLiteral("Gekozen steen: ") + (picked.isEmpty() ? QStringLiteral("geen") : picked));
    QString status = Label3->text() + ' ' + score;
    if (!picked.isEmpty())
        status += QStringLiteral(", %1 %2 %3").arg(Label1->text(), picked, Label5->text());
    if (game_->isOver())
        status += QStringLiteral(", spel afgelopen");
    status_->setStatus(status);
}

void TForm1::Button2Click(QObject* /*Sender*/)
{
    static_cast<void>(brammelot::saveMoveLog(*StringGrid2, Edit1->text().toStdString(), Label2->caption()));
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The border can't be dragged to a new size, yet the window can be
    // maximised: a window manager offers maximise only to a window it may
    // resize, so the size is held by a resize step larger than any screen,
    // from the designed size, which window managers keep to when the player
    // drags the border but not when they maximise. Qt hands these hints to the
    // window system only once the window exists, which it does by now.
    if (QWindow* window = windowHandle()) {
        window->setBaseSize(baseSize());
        window->setSizeIncrement(sizeIncrement());
    }
}

void TForm1::wheelEvent(QWheelEvent* event)
{
    // The wheel turns the grid with the focus, wherever the pointer is over the
    // window; the grid itself turns nothing while the window is not active.
    if (auto* grid = qobject_cast<brammelot::StringGrid*>(focusWidget()))
        grid->turnWheel(event);
    else
        event->ignore();
}

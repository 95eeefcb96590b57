#include "tform1.h"

#include "form_accessible.h"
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
    brammelot::FormAccessible::install(staticMetaObject);
    setupUi(this);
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
}

void TForm1::StringGrid1SelectCell(QObject* /*Sender*/, const std::int32_t& ACol, const std::int32_t& ARow,
                                   bool& /*CanSelect*/)
{
    game_->select(ACol, ARow);
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    game_->reset();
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

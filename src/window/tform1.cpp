#include "tform1.h"

#include "form_design.h"
#include "game_status.h"
#include "handler_guard.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWindow>

#include <string>

TForm1* Form1 = nullptr;

namespace {

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The design gives font sizes in pixels, as the layout is in pixels; a point
// size would make the texts outgrow their places on a screen whose logical
// resolution is not 96 dpi.
void setDesignFont(QWidget* widget, const brammelot::design::Font& design)
{
    QFont font = widget->font();
    font.setFamilies({fromView(design.face)});
    font.setBold(design.bold);
    font.setPixelSize(design.pixelHeight);
    widget->setFont(font);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    // Form1 names the window from its creation on, FormCreate included.
    Form1 = this;
    setupUi(this);
    applyDesign();
    status_ = new brammelot::GameStatus(this);
    status_->setShownBy({Label1, Label4, Label5, Label3, Label2});
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    move(brammelot::design::kLeft, brammelot::design::kTop);
    // Show the save path from its start, not scrolled to its end.
    Edit1->setCursorPosition(0);
    handlers_.emplace(brammelot::FormControls{.StringGrid1 = *StringGrid1,
                                              .StringGrid2 = *StringGrid2,
                                              .Label1 = *Label1,
                                              .Label2 = *Label2,
                                              .Label3 = *Label3,
                                              .Label4 = *Label4,
                                              .Label5 = *Label5});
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

// Places, fonts, texts and tab order as designed; parents first, so that the
// controls drawn in the window's font inherit it.
void TForm1::applyDesign()
{
    namespace design = brammelot::design;
    setWindowTitle(fromView(design::kTitle));
    setAccessibleName(fromView(design::kTitle));
    const QSize client(design::kClientWidth, design::kClientHeight);
    resize(client);
    setMinimumSize(client);
    setBaseSize(client);
    setDesignFont(this, design::kWindowFont);
    for (const design::Control& c : design::kControls) {
        auto* widget = findChild<QWidget*>(fromView(c.name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(widget != nullptr);
        widget->setGeometry(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
        if (c.font)
            setDesignFont(widget, *c.font);
        if (auto* label = qobject_cast<brammelot::CaptionLabel*>(widget))
            label->setText(fromView(c.text));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(fromView(c.text));
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setText(fromView(c.text));
        if (auto* grid = qobject_cast<brammelot::StringGrid*>(widget); grid && c.grid) {
            grid->setColCount(c.grid->cols);
            grid->setRowCount(c.grid->rows);
            grid->setDefaultColWidth(c.grid->colWidth);
            grid->setDefaultRowHeight(c.grid->rowHeight);
            grid->setDrawFocusSelected(c.grid->drawFocusSelected);
            grid->setEmptyCellName(fromView(c.grid->emptyCellName));
        }
        widget->setAccessibleName(fromView(c.accessibleName));
        widget->setAccessibleDescription(fromView(c.accessibleDescription));
        if (!c.visible)
            widget->hide();
    }
    QWidget* previous = nullptr;
    for (const design::Control* c : design::tabOrder()) {
        auto* widget = findChild<QWidget*>(fromView(c->name), Qt::FindDirectChildrenOnly);
        if (previous != nullptr)
            setTabOrder(previous, widget);
        previous = widget;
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
    handlers_->FormCreate();
    updateStatus();
}

void TForm1::StringGrid1SelectCell(QObject* /*Sender*/, const std::int32_t& ACol, const std::int32_t& ARow,
                                   bool& /*CanSelect*/)
{
    const std::string told = handlers_->StringGrid1SelectCell(ACol, ARow);
    updateStatus();
    if (!told.empty())
        status_->announce(QString::fromStdString(told));
}

void TForm1::Button1Click(QObject* /*Sender*/)
{
    const std::string told = handlers_->Button1Click();
    updateStatus();
    status_->announce(QString::fromStdString(told));
}

// The score and the picked stone are named with what they show, and the
// status line says both.
void TForm1::updateStatus()
{
    const auto name = [](QWidget* label, const QString& text) {
        // Naming a widget tells assistive technology even when nothing changed.
        if (label->accessibleName() != text)
            label->setAccessibleName(text);
    };
    name(Label2, QString::fromStdString(handlers_->scoreName()));
    name(Label4, QString::fromStdString(handlers_->pickedName()));
    status_->setStatus(QString::fromStdString(handlers_->status()));
}

void TForm1::Button2Click(QObject* /*Sender*/)
{
    static_cast<void>(handlers_->Button2Click(Edit1->text().toStdString()));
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

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Wayland knows no resize step, so the compositor may resize the window
    // when its border is dragged. Its size there is only a hint while the
    // window is neither maximised nor full screen, so the window keeps its
    // designed size then; maximised, it takes the compositor's, as it must.
    static const bool onWayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (onWayland && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && size() != baseSize())
        resize(baseSize());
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

#pragma once

#include "game.h"
#include "ui_tform1.h"

#include <QWidget>

#include <cstdint>
#include <optional>

// The main window: the twelve controls of the form description and the four
// handlers that carry the game.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void FormCreate(QObject* Sender);
    void StringGrid1SelectCell(QObject* Sender, const std::int32_t& ACol, const std::int32_t& ARow,
                               bool& CanSelect);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);

    [[nodiscard]] const brammelot::Game& game() const { return *game_; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyFontPixelHeights();
    void wireHandlers();

    std::optional<brammelot::Game> game_;
};

// The main window, from the moment it is created.
extern TForm1* Form1;

#pragma once

#include "form_handlers.h"
#include "ui_tform1.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace brammelot {
class GameStatus;
}

// The main window: the twelve controls of the form description and the four
// handlers that carry the game. The controls keep the names the stored form
// gives them; tform1.ui declares them and Ui::TForm1 hands them down:
//   StringGrid1  the field, 9 x 9 squares under a header row and column
//   StringGrid2  the move log: a row a move, with from, to and points
//   Label1       "Van", before the picked stone's square
//   Label2       the score
//   Label3       "Punten:", the score's caption
//   Label4       the picked stone's square, while a stone is picked
//   Label5       "naar", while a stone is picked
//   Label6       "Save path:", Edit1's caption
//   Edit1        the save path
//   Button1      "Reset": a new game
//   Button2      "Save": the move log to a result file
//   Memo1        the hidden line buffer of the save; the file is written
//                straight from the move log, so it stays empty
// Beside them, undrawn, the status a screen reader reads and speaks.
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

    [[nodiscard]] const brammelot::Game& game() const { return handlers_->game(); }
    [[nodiscard]] const brammelot::GameStatus& status() const { return *status_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyDesign();
    void wireHandlers();
    void updateStatus();

    std::optional<brammelot::FormHandlers> handlers_;
    brammelot::GameStatus* status_ = nullptr;
};

// The main window, from the moment it is created.
extern TForm1* Form1;

#pragma once

#include "game.h"
#include "grid_cursor.h"
#include "text_grid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace brammelot {

// The form's controls that the handlers read and write, by their design names.
struct FormControls {
    TextGrid& StringGrid1;
    TextGrid& StringGrid2;
    Caption& Label1;
    Caption& Label2;
    Caption& Label3;
    Caption& Label4;
    Caption& Label5;
};

// The four handlers of the form, on whatever controls a front end has, and the
// words that tell a screen reader's user what each did: one wiring of the
// window to the game for every front end. Each handler answers its words, or
// nothing to tell; failures (a save) are thrown for the front end to show.
class FormHandlers {
public:
    explicit FormHandlers(FormControls controls);

    void FormCreate();
    std::string StringGrid1SelectCell(std::int32_t ACol, std::int32_t ARow);
    std::string Button1Click();
    // Answers the name of the file written.
    std::string Button2Click(std::string_view savePath);

    [[nodiscard]] const Game& game() const { return game_; }

    // The score label's name, with the score: "Punten: 18".
    [[nodiscard]] std::string scoreName() const;
    // The picked stone's label's name: "Gekozen steen: E7", or "... geen".
    [[nodiscard]] std::string pickedName() const;
    // The score, the pick and the game's end in one line.
    [[nodiscard]] std::string status() const;

private:
    std::string tellSelection(bool wasPicked, std::int32_t wasMove, Square from, Square at) const;

    FormControls c_;
    Game game_;
};

// A grid cell's name to assistive technology: its text; in a board, whose
// empty cells have a name of their own, its place first ("B2, 2", "B1, leeg").
[[nodiscard]] std::string accessibleCellName(const TextGrid& grid, GridCell cell, std::string_view emptyCellName);

} // namespace brammelot

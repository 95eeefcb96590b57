#pragma once

#include "square.h"
#include "text_grid.h"

#include <cstdint>
#include <string_view>

namespace brammelot {

// The controls a game lives in: the field, the move log and four captions.
struct GameControls {
    TextGrid& field;
    TextGrid& log;
    Caption& fromCaption;   // "Van", before the picked stone's square
    Caption& scoreCaption;  // the score
    Caption& pickedCaption; // the picked stone's square
    Caption& toCaption;     // "naar" while a stone is picked
};

// The game state that outlives a single event, and the three things that can
// happen to it. Everything else lives in the controls' texts.
class Game {
public:
    explicit Game(GameControls controls) : controls_(controls) {}

    // Sets up the first game of a run, on freshly created (empty) grids.
    void create();
    // "Reset": a new game, whatever the state of the current one.
    void reset();
    // The player selected square (col, row) of the field.
    void select(std::int32_t col, std::int32_t row);

    [[nodiscard]] bool isOver() const { return MoveNumber >= 11; }

    // Zero at load, as the window's unit variables are.
    std::int32_t FromRow = 0;
    std::int32_t FromCol = 0;
    std::int32_t JumpLength = 0;
    std::int32_t MoveNumber = 0;
    bool StonePicked = false;

private:
    void setUp(std::string_view pointsHeader);
    void pick(Square s);
    void target(Square s);

    GameControls controls_;
};

} // namespace brammelot

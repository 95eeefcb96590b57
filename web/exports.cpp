// The page's way into the game: plain C functions on one session. Texts go
// out as pointers to a buffer that holds until the next call, which the page
// reads at once.
#include "inbox.h"
#include "key_names.h"
#include "session.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

using brammelot::GridCell;
using brammelot::web::Grid;
using brammelot::web::Session;

namespace {

Session& session()
{
    static Session s;
    return s;
}

Grid gridNumbered(int grid)
{
    return grid == static_cast<int>(Grid::Log) ? Grid::Log : Grid::Field;
}

const char* handOut(std::string text)
{
    static std::string buffer;
    buffer = std::move(text);
    return buffer.c_str();
}

// Every text the page hands in: moves, a key's name, a file's name.
brammelot::web::Inbox<brammelot::web::kLongestMovesText> inbox;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void bm_press(int grid, int col, int row)
{
    session().press(gridNumbered(grid), GridCell{col, row});
}

// Space or Enter on the grid.
EMSCRIPTEN_KEEPALIVE void bm_press_current(int grid)
{
    session().pressCurrent(gridNumbered(grid));
}

EMSCRIPTEN_KEEPALIVE void bm_enter(int grid, int col, int row)
{
    session().enter(gridNumbered(grid), GridCell{col, row});
}

EMSCRIPTEN_KEEPALIVE void bm_step(int grid, int dCol, int dRow)
{
    session().stepTowards(gridNumbered(grid), dCol, dRow);
}

// 1 when the key is one that moves cells, so the page keeps it from scrolling.
// Its name is in the inbox.
EMSCRIPTEN_KEEPALIVE int bm_key(int grid, int length, int cut, int ctrl)
{
    const auto key = brammelot::web::gridKeyNamed(inbox.text(length, cut));
    if (!key)
        return 0;
    static_cast<void>(session().key(gridNumbered(grid), *key, ctrl != 0));
    return 1;
}

EMSCRIPTEN_KEEPALIVE void bm_reset()
{
    session().reset();
}

EMSCRIPTEN_KEEPALIVE int bm_over()
{
    return session().game().game.isOver() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* bm_refusal()
{
    return handOut(session().refusal());
}

EMSCRIPTEN_KEEPALIVE const char* bm_moves()
{
    return handOut(session().movesText());
}

EMSCRIPTEN_KEEPALIVE char* bm_inbox()
{
    return inbox.room();
}

EMSCRIPTEN_KEEPALIVE int bm_inbox_size()
{
    return inbox.size();
}

// The moves are in the inbox (Inbox::text). Empty when every move was made,
// else why the first that was not is refused.
EMSCRIPTEN_KEEPALIVE const char* bm_play_moves(int length, int cut)
{
    return handOut(session().playMoves(inbox.text(length, cut)).value_or(std::string{}));
}

// What bm_play_moves would say of the moves, the game staying as it is.
EMSCRIPTEN_KEEPALIVE const char* bm_check_moves(int length, int cut)
{
    return handOut(Session::faultIn(inbox.text(length, cut)).value_or(std::string{}));
}

// The picked stone's legal targets as "E9,G9,C9"; empty with none picked.
EMSCRIPTEN_KEEPALIVE const char* bm_targets()
{
    std::string names;
    for (const brammelot::Square target : session().targets())
        names += (names.empty() ? "" : ",") + session().game().name(target);
    return handOut(names);
}

// A result file's first bytes (no more than the page reads of it), which may
// hold anything, its name in the inbox: empty when it is genuine and now
// played, else why it is not.
EMSCRIPTEN_KEEPALIVE const char* bm_open(int nameLength, int nameCut, const std::uint8_t* bytes, int length)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(length, 0)));
    const auto verdict = session().openResult(inbox.text(nameLength, nameCut), text);
    return handOut(verdict.valid ? std::string{} : verdict.reason);
}

EMSCRIPTEN_KEEPALIVE int bm_cols(int grid)
{
    return session().texts(gridNumbered(grid)).colCount();
}

EMSCRIPTEN_KEEPALIVE int bm_rows(int grid)
{
    return session().texts(gridNumbered(grid)).rowCount();
}

EMSCRIPTEN_KEEPALIVE const char* bm_cell(int grid, int col, int row)
{
    return handOut(session().texts(gridNumbered(grid)).cell(col, row));
}

EMSCRIPTEN_KEEPALIVE int bm_current_col(int grid)
{
    return session().current(gridNumbered(grid)).col;
}

EMSCRIPTEN_KEEPALIVE int bm_current_row(int grid)
{
    return session().current(gridNumbered(grid)).row;
}

// The labels by the window's numbers: 1 "Van", 2 the score, 4 the picked
// stone's square, 5 "naar".
EMSCRIPTEN_KEEPALIVE const char* bm_caption(int label)
{
    const auto& game = session().game();
    switch (label) {
    case 1: return handOut(game.fromCaption.caption());
    case 2: return handOut(game.scoreCaption.caption());
    case 4: return handOut(game.pickedCaption.caption());
    case 5: return handOut(game.toCaption.caption());
    default: return handOut({});
    }
}

EMSCRIPTEN_KEEPALIVE const char* bm_result_name()
{
    return handOut(session().resultName());
}

EMSCRIPTEN_KEEPALIVE const char* bm_result_text()
{
    return handOut(session().resultText());
}

} // extern "C"

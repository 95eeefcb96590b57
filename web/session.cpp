#include "session.h"

#include "jump.h"
#include "names.h"
#include "result_format.h"
#include "result_reader.h"

#include <string>
#include <vector>

namespace brammelot::web {
namespace {

std::vector<LoggedMove> playedMoves(const MemoryGame& game)
{
    std::vector<LoggedMove> moves;
    for (const LoggedMove& move : readMoveRows(game.log)) {
        if (!move.from.empty())
            moves.push_back(move);
    }
    return moves;
}

// The checker's replay already says why the rule refuses a jump: the one
// move, tried on the position the game shows.
std::string whyRefused(const MemoryGame& game, Square from, Square to)
{
    MemoryGame trial;
    for (int row = 1; row <= kFieldRows - 1; ++row) {
        for (int col = 1; col <= kFieldCols - 1; ++col)
            trial.setStone({col, row}, game.stone({col, row}));
    }
    return analysis::replayMoveText(trial, game.name(from) + "-" + game.name(to)).value_or(std::string{});
}

} // namespace

void Session::press(Grid grid, GridCell cell)
{
    const Game& g = game_.game;
    const Square from{g.FromCol, g.FromRow};
    if (grid == Grid::Field && g.StonePicked && isSquare(cell) && cell != from && game_.occupied(cell)) {
        // Selecting the picked stone again puts it back, as in the window.
        game_.game.select(from.col, from.row);
    }
    select(grid, cursor(grid).press(cell));
}

void Session::pressCurrent(Grid grid)
{
    press(grid, current(grid));
}

void Session::enter(Grid grid, GridCell cell)
{
    select(grid, cursor(grid).enter(cell));
}

void Session::stepTowards(Grid grid, int dCol, int dRow)
{
    select(grid, cursor(grid).step(dCol, dRow));
}

bool Session::key(Grid grid, GridKey key, bool ctrl)
{
    const auto to = cursor(grid).key(key, ctrl);
    return to && cursor(grid).moveTo(*to);
}

void Session::reset()
{
    game_.game.reset();
    refusal_.clear();
}

std::optional<std::string> Session::playMoves(std::string_view moves)
{
    if (moves.size() > kLongestMovesText)
        return "the moves are longer than " + std::to_string(kLongestMovesText) + " characters, more than a game has";
    // A page that has just started shows the first game's log headers, as the
    // window does; only a game under way is reset.
    if (game_.game.MoveNumber != 1 || game_.game.StonePicked)
        reset();
    return analysis::replayMoveText(game_, moves);
}

Verdict Session::openResult(std::string_view fileName, std::string_view bytes)
{
    Verdict verdict = checkResult(fileName, bytes);
    if (verdict.valid) {
        // Checked above, so every move is made.
        static_cast<void>(playMoves(analysis::moveText(verdict.moves)));
    }
    return verdict;
}

std::optional<std::string> Session::faultIn(std::string_view moves)
{
    Session scratch;
    return scratch.playMoves(moves);
}

std::vector<Square> Session::targets() const
{
    std::vector<Square> found;
    const Game& g = game_.game;
    if (!g.StonePicked || g.isOver())
        return found;
    const auto occupied = [this](Square q) { return game_.occupied(q); };
    forEachLegalJump(Square{g.FromCol, g.FromRow}, g.JumpLength, occupied,
                     [&found](Square target, Direction) { found.push_back(target); });
    return found;
}

std::string Session::movesText() const
{
    return analysis::moveText(playedMoves(game_));
}

const MemoryGrid& Session::texts(Grid grid) const
{
    return grid == Grid::Field ? game_.field : game_.log;
}

GridCell Session::current(Grid grid) const
{
    return (grid == Grid::Field ? fieldCursor_ : logCursor_).current();
}

std::string Session::resultName() const
{
    // A browser saves into its own download folder, so there is no save path.
    return resultFileName({}, game_.score());
}

std::string Session::resultText() const
{
    return resultFileText(readMoveRows(game_.log));
}

GridCursor& Session::cursor(Grid grid)
{
    return grid == Grid::Field ? fieldCursor_ : logCursor_;
}

// What the grid's cursor made of an input: nothing, or a cell to select.
void Session::select(Grid grid, std::optional<GridCell> cell)
{
    if (!cell)
        return;
    if (grid == Grid::Field) {
        const Game& g = game_.game;
        const bool target = g.StonePicked;
        const Square from{g.FromCol, g.FromRow};
        const Square to = *cell;
        const int moveNumber = g.MoveNumber;
        game_.game.select(to.col, to.row);
        refusal_ = target && g.MoveNumber == moveNumber && to != from ? whyRefused(game_, from, to) : std::string{};
    }
    cursor(grid).moveTo(*cell);
}

} // namespace brammelot::web

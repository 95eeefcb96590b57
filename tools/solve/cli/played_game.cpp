#include "played_game.h"

#include "file_bytes.h"
#include "result_reader.h"
#include "verdict.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>

namespace brammelot::solve {

int PlayedGame::score() const
{
    return std::accumulate(jumps.begin(), jumps.end(), 0, [](int total, const BoardJump& j) { return total + j.points; });
}

Board PlayedGame::position() const
{
    Board board = Board::starting();
    for (const BoardJump& jump : jumps)
        board.play(jump);
    return board;
}

std::variant<PlayedGame, NotAGame, Unreadable> readPlayedGame(const std::string& path)
{
    // One byte past the longest result file tells a long file from a full one.
    const FileBytes file = readAtMost(path, kLongestResultFile + 1);
    if (!file.error.empty())
        return Unreadable{file.error};
    const Verdict verdict = checkResult(std::filesystem::path(path).filename().string(), file.bytes);
    if (!verdict.valid)
        return NotAGame{verdict.reason};

    // The checker replayed every move through the game, so each is a legal jump here.
    PlayedGame game;
    Board board = Board::starting();
    for (const LoggedMove& move : readResultText(file.bytes).moves) {
        const int from = squareIndex(*squareNamed(move.from));
        const int to = squareIndex(*squareNamed(move.to));
        JumpList jumps;
        board.legalJumps(jumps);
        const BoardJump* found = std::find_if(jumps.begin(), jumps.end(),
                                              [&](const BoardJump& j) { return j.from == from && j.to == to; });
        if (found == jumps.end())
            throw std::logic_error(move.from + "-" + move.to + " passed the check but is no jump here");
        game.jumps.push_back(*found);
        board.play(*found);
    }
    return game;
}

} // namespace brammelot::solve

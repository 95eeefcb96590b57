#include "played_game.h"

#include "file_bytes.h"
#include "result_reader.h"
#include "verdict.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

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

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A whole game that an editor made too long: a byte-order mark before it or
// blank lines after it, which the game never writes. Said as such, rather
// than as a file too long.
std::optional<std::string> editedGame(std::string_view name, std::string_view bytes)
{
    std::vector<std::string> found;
    if (bytes.starts_with(kByteOrderMark)) {
        bytes.remove_prefix(kByteOrderMark.size());
        found.push_back("starts with a byte-order mark");
    }
    bool blank = false;
    while (bytes.size() > kLongestResultFile && (bytes.ends_with("\r\n\r\n") || bytes.ends_with("\r\n\n"))) {
        bytes.remove_suffix(bytes.ends_with("\r\n\r\n") ? 2 : 1);
        blank = true;
    }
    if (blank)
        found.push_back("ends in a blank line after the last move");
    if (found.empty() || !checkResult(name, bytes).valid)
        return std::nullopt;
    return "the file " + found.front() + (found.size() > 1 ? " and " + found.back() : "")
           + ", which the game never writes; without it the file holds a whole game";
}

} // namespace

std::variant<PlayedGame, NotAGame> playedGameIn(std::string_view fileName, std::string_view bytes,
                                                FileName nameCheck)
{
    // Each move the check replays is paired with the search's own jump as it
    // is made, so the game is played once.
    PlayedGame game;
    Board board = Board::starting();
    const Verdict verdict = checkResult(fileName, bytes, [&](const ReplayedMove& move) {
        const int from = squareIndex(move.from);
        const int to = squareIndex(move.to);
        JumpList jumps;
        board.legalJumps(jumps);
        const BoardJump* found = std::find_if(jumps.begin(), jumps.end(),
                                              [&](const BoardJump& j) { return j.from == from && j.to == to; });
        if (found == jumps.end())
            throw std::logic_error(move.logged.from + "-" + move.logged.to + " the game made is no jump of the board");
        game.jumps.push_back(*found);
        board.play(*found);
    });
    // A score of the moves is there once they all replayed: then only the name
    // disagrees, which may pass.
    if (!verdict.valid && nameCheck == FileName::mayDisagree && verdict.nameScore && !verdict.score.empty()) {
        game.nameDisagrees = verdict.reason;
        return game;
    }
    if (!verdict.valid) {
        if (const auto edited = editedGame(fileName, bytes))
            return NotAGame{*edited};
        return NotAGame{verdict.reason};
    }
    return game;
}

std::variant<PlayedGame, NotAGame, Unreadable> readPlayedGame(const std::string& path, FileName nameCheck)
{
    // Past the longest result file by a little: room for what an editor adds
    // to a whole game, and a long file still tells itself from a full one.
    const FileBytes file = readAtMost(path, kLongestResultFile + 16);
    if (!file.error.empty())
        return Unreadable{file.error};
    auto read = playedGameIn(std::filesystem::path(path).filename().string(), file.bytes, nameCheck);
    if (auto* game = std::get_if<PlayedGame>(&read))
        return std::move(*game);
    return std::get<NotAGame>(std::move(read));
}

} // namespace brammelot::solve

// libFuzzer target: any bytes as a board file. What it accepts is a position
// whose jumps are the game's own, and it reads back as written.
#include "board.h"
#include "board_file.h"
#include "fuzz_expect.h"
#include "jump.h"
#include "memory_game.h"
#include "number_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace brammelot;
using namespace brammelot::solve;
using fuzzing::expect;

namespace {

std::string boardText(const Board& board)
{
    std::string text;
    for (int i = 0; i < kSquareCount; ++i) {
        text += board.stone(i) == 0 ? '.' : static_cast<char>('0' + board.stone(i));
        if (i % 9 == 8)
            text += '\n';
    }
    return text;
}

// The game itself, on the same stones, tried on every square a stone could
// land on: it makes exactly the jumps the board lists, with their points, and
// leaves what the board leaves.
void expectTheGamesJumps(const Board& board)
{
    // A refused jump leaves the game as it was; a made one needs it set up afresh.
    std::optional<MemoryGame> game;
    const auto setUp = [&] {
        game.emplace();
        for (int i = 0; i < kSquareCount; ++i)
            game->setStone(squareAt(i), board.stone(i));
    };
    setUp();
    JumpList listed;
    board.legalJumps(listed);
    std::size_t made = 0;
    for (int from = 0; from < kSquareCount; ++from) {
        if (board.stone(from) == 0)
            continue;
        for (const Direction d : kJumpDirections) {
            const Square to = stepFrom(squareAt(from), d, board.stone(from) + 1);
            if (!isSquare(to))
                continue;
            const auto logged = game->play(squareAt(from), to);
            const auto jump = std::find_if(listed.begin(), listed.end(), [&](const BoardJump& j) {
                return j.from == from && j.to == squareIndex(to);
            });
            expect(logged.has_value() == (jump != listed.end()), "the board lists the jumps the game makes");
            if (!logged)
                continue;
            ++made;
            expect(logged->points == numberText(jump->points), "the board scores a jump as the game does");
            Board after = board;
            after.play(*jump);
            for (int i = 0; i < kSquareCount; ++i)
                expect(game->stone(squareAt(i)) == after.stone(i), "a jump leaves the field as in the game");
            setUp();
        }
    }
    expect(made == static_cast<std::size_t>(listed.size), "the board lists no jump the game refuses");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Board board;
    try {
        board = parseBoard(text, "b.txt");
    } catch (const BoardFileError& e) {
        const std::string_view reason = e.what();
        fuzzing::expectRefusal(reason);
        expect(reason.starts_with("b.txt:"), "a refusal names the file");
        return 0;
    }
    expect(board.consistent(), "an accepted board is consistent");
    expect(parseBoard(boardText(board), "b.txt") == board, "an accepted board reads back as written");
    expectTheGamesJumps(board);
    return 0;
}

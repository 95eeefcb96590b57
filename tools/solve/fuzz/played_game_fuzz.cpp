// libFuzzer target: any bytes as a saved game read back for the search. What
// it accepts is what the checker accepts, and the search's jumps replay
// through the game to the same score and the same file.
#include "board.h"
#include "fuzz_expect.h"
#include "line.h"
#include "number_text.h"
#include "played_game.h"
#include "replay.h"
#include "result_format.h"
#include "verdict.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

using namespace brammelot;
using namespace brammelot::solve;
using fuzzing::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = playedGameIn("game.txt", bytes);
    const Verdict verdict = checkResult("game.txt", bytes);
    const auto* game = std::get_if<PlayedGame>(&read);
    expect((game != nullptr) == verdict.valid, "the search reads the games the checker accepts");
    if (!game) {
        fuzzing::expectRefusal(std::get<NotAGame>(read).reason);
        return 0;
    }

    const int score = game->score();
    expect(numberText(score) == verdict.score, "the jumps score what the checker's replay scores");
    expect(game->jumps.size() == verdict.moves.size(), "a jump for every move");
    // Throws where the game refuses a jump or scores it otherwise.
    const PlayedLine played = replayLine(Board::starting(), Line{game->jumps, score});
    expect(resultFileText(readMoveRows(played.log)) == bytes, "the jumps played again save the same file");
    Board board = Board::starting();
    for (const BoardJump& jump : game->jumps)
        board.play(jump);
    expect(game->position() == board, "the position is the jumps' end");

    // Under the name its own score gives it is read, under another it is not.
    expect(std::holds_alternative<PlayedGame>(playedGameIn(resultFileName({}, numberText(score)), bytes)),
           "a game is read under its own score");
    const auto misnamed = playedGameIn(resultFileName({}, numberText(score + 1)), bytes);
    expect(std::holds_alternative<NotAGame>(misnamed), "a game is refused under another score");
    fuzzing::expectRefusal(std::get<NotAGame>(misnamed).reason);
    return 0;
}

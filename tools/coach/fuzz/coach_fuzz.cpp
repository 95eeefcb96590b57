// libFuzzer target: any bytes as a file the coach opens. What it opens is the
// checker's genuine game, and every position it shows is the game's own.
#include "field.h"
#include "fuzz_expect.h"
#include "game_record.h"
#include "memory_game.h"
#include "verdict.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

using namespace brammelot;
using namespace brammelot::coach;
using fuzzing::expect;

namespace {

// The input as a file in memory, opened by its name as the coach opens any.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("game", 0)), path_("/proc/self/fd/" + std::to_string(fd_)) {}
    const std::string& holding(std::string_view bytes) const
    {
        expect(fd_ >= 0 && ::ftruncate(fd_, 0) == 0, "the file in memory is emptied");
        expect(::pwrite(fd_, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
               "the file in memory is written");
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

// The field the coach shows before `move`, and the stones of the position it
// keeps there, are the game's own after as many moves.
void expectTheGamesFields(const GameRecord& record, const Verdict& verdict)
{
    MemoryGame game;
    for (std::size_t move = 0; move <= record.played.size(); ++move) {
        if (move > 0)
            expect(game.play(*squareNamed(verdict.moves[move - 1].from), *squareNamed(verdict.moves[move - 1].to))
                       .has_value(),
                   "the game makes every move of a genuine file");
        const FieldTexts shown = fieldAfter(record.start, record.played, move);
        const Board position = record.positionBefore(move);
        for (int row = 0; row < kFieldRows; ++row) {
            for (int col = 0; col < kFieldCols; ++col) {
                expect(shown[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == game.field.cell(col, row),
                       "the coach shows the game's field");
            }
        }
        for (int i = 0; i < kSquareCount; ++i)
            expect(position.stone(i) == game.stone(squareAt(i)), "the coach's position is the game's");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = file.holding(bytes);
    const auto opened = openGame(path);
    const Verdict verdict = checkResult(path.substr(path.rfind('/') + 1), bytes);
    const auto* record = std::get_if<GameRecord>(&opened);
    expect((record != nullptr) == verdict.valid, "the coach opens the files the checker accepts");
    if (!record) {
        fuzzing::expectRefusal(std::get<std::string>(opened));
        return 0;
    }
    expect(record->start == Board::starting(), "a saved game starts at the start");
    expect(record->played.size() == verdict.moves.size(), "a jump for every move");
    expectTheGamesFields(*record, verdict);
    return 0;
}

// Writes genuine inputs to seed a fuzzer's corpus: boards (the start, random
// fields, positions after random play), saved games of random play, and the
// page's move texts of random play.
#include "board.h"
#include "played_games.h"
#include "random_field.h"
#include "result_format.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

namespace {

using namespace brammelot;

std::string boardText(const Board& board, const char* lineEnd)
{
    std::string text;
    for (int i = 0; i < kSquareCount; ++i) {
        text += board.stone(i) == 0 ? '.' : static_cast<char>('0' + board.stone(i));
        // The index runs row by row, so 8, 17 and on to 80 are the squares that end a row.
        if (i % 9 == 8)
            text += lineEnd;
    }
    return text;
}

std::string board(unsigned seed)
{
    // Seed 1 gives the start, even seeds a random field, and the odd seeds from 3 a position after
    // random play.
    std::mt19937 rng(seed);
    const Board position = seed == 1       ? Board::starting()
                           : seed % 2 == 0 ? Board::fromStones(testing::randomStones(rng))
                                           : testing::afterRandomPlay(rng);
    // Every third seed gets CRLF line ends: 6 is a random field with them, 9 a played position
    // with them.
    return boardText(position, seed % 3 == 0 ? "\r\n" : "\n");
}

std::string game(unsigned seed)
{
    // The second argument cycles through 0 to 10: seed 10 passes 10 and seed 11 passes 0.
    return resultFileText(testing::playRandomGame(seed, static_cast<int>(seed % 11)).rows);
}

std::string moves(unsigned seed)
{
    std::string text;
    for (const LoggedMove& row : testing::playRandomGame(seed, static_cast<int>(seed % 11)).rows) {
        // Rows without a `from` are no moves and are skipped. Testing `text` rather than the row
        // number keeps a comma from leading when the first row is skipped.
        if (!row.from.empty())
            text += (text.empty() ? "" : ",") + row.from + "-" + row.to;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string kinds = "board, game or moves";
    if (argc != 4) {
        std::cerr << "usage: fuzz_seeds KIND FOLDER COUNT   (KIND: " << kinds << ")\n";
        return 2;
    }
    const std::string kind = argv[1];
    // All three makers take a seed and return the file's bytes, so one pointer type serves them;
    // null marks an unknown kind.
    auto* const make = kind == "board" ? &board : kind == "game" ? &game : kind == "moves" ? &moves : nullptr;
    if (!make) {
        std::cerr << "fuzz_seeds: no kind '" << kind << "'; kinds: " << kinds << '\n';
        return 2;
    }
    const std::filesystem::path folder = argv[2];
    const unsigned count = static_cast<unsigned>(std::stoul(argv[3]));
    for (unsigned seed = 1; seed <= count; ++seed) {
        // Binary mode keeps the LF and CRLF line ends as the maker wrote them.
        std::ofstream file(folder / (kind + std::to_string(seed)), std::ios::binary);
        file << make(seed);
        // A stream that failed to open stays failed through the write, so this test also catches a
        // missing folder.
        if (!file) {
            std::cerr << "fuzz_seeds: cannot write into " << folder << '\n';
            return 1;
        }
    }
    return 0;
}

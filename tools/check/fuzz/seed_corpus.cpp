// Writes genuine result files of random legal games, to seed the fuzzer's corpus.
#include "played_games.h"
#include "result_format.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

// Each file's number is also its game's random seed, and the second argument cycles through 0 to
// 10: seed 10 gives 10, seed 11 gives 0.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: check_fuzz_seeds FOLDER COUNT\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const unsigned count = static_cast<unsigned>(std::stoul(argv[2]));
    for (unsigned seed = 1; seed <= count; ++seed) {
        const auto game = brammelot::testing::playRandomGame(seed, static_cast<int>(seed % 11));
        // Binary mode keeps line ends as written, where text mode could translate them on some
        // platforms.
        std::ofstream file(folder / ("seed" + std::to_string(seed) + ".txt"), std::ios::binary);
        file << brammelot::resultFileText(game.rows);
        // A failed open also leaves the stream in a failed state, so this one test covers it too.
        if (!file) {
            std::cerr << "check_fuzz_seeds: cannot write into " << folder << '\n';
            return 1;
        }
    }
    return 0;
}

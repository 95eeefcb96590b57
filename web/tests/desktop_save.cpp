// Plays moves through the game as the window does and saves them with the
// window's own "Save", so the page's download can be compared byte for byte.
// Usage: desktop_save FOLDER [FROM-TO...]   (moves as E7-C9)
// Prints the saved file's name; exit status 1 for a move that does not count.
#include "memory_game.h"
#include "result_file.h"
#include "result_reader.h"

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: desktop_save FOLDER [FROM-TO...]\n";
        return 2;
    }
    brammelot::MemoryGame game;
    for (int i = 2; i < argc; ++i) {
        const std::string_view move = argv[i];
        const auto from = brammelot::squareNamed(move.substr(0, 2));
        const auto to = move.size() == 5 && move[2] == '-' ? brammelot::squareNamed(move.substr(3)) : std::nullopt;
        if (!from || !to || !game.play(*from, *to)) {
            std::cerr << "desktop_save: " << move << " is not a move here\n";
            return 1;
        }
    }
    std::cout << brammelot::saveMoveLog(game.log, std::string(argv[1]) + "/", game.score()) << '\n';
    return 0;
}

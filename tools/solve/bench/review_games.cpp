#include "review_games.h"

#include "played_game.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace brammelot::solve {

namespace {

// Ten moves from the start, each the jump `pick` chooses among the legal
// ones (the move's index passed too), or fewer where the jumps run out.
template <typename Pick>
std::vector<BoardJump> gamePlayedBy(Pick pick)
{
    std::vector<BoardJump> played;
    Board board = Board::starting();
    for (int move = 0; move < 10; ++move) {
        JumpList jumps;
        board.legalJumps(jumps);
        if (jumps.size == 0)
            break;
        const BoardJump chosen = pick(jumps, move);
        played.push_back(chosen);
        board.play(chosen);
    }
    return played;
}

// Every move takes the most points, the first move perhaps the fewest instead.
std::vector<BoardJump> greedyGame(bool poorFirstMove)
{
    return gamePlayedBy([poorFirstMove](const JumpList& jumps, int move) {
        const auto fewer = [](const BoardJump& a, const BoardJump& b) { return a.points < b.points; };
        return move == 0 && poorFirstMove ? *std::min_element(jumps.begin(), jumps.end(), fewer)
                                          : *std::max_element(jumps.begin(), jumps.end(), fewer);
    });
}

std::vector<BoardJump> randomGame(std::mt19937& random)
{
    // A plain remainder, not a distribution: those differ between standard libraries.
    return gamePlayedBy([&random](const JumpList& jumps, int) {
        return jumps.jumps[random() % static_cast<unsigned>(jumps.size)];
    });
}

} // namespace

std::vector<ReviewGame> benchGames(const Line& best)
{
    return {{"best_line", best.jumps}, {"greedy", greedyGame(false)}, {"poor_first_move", greedyGame(true)}};
}

std::vector<ReviewGame> randomGames(int count, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<ReviewGame> games;
    for (int i = 1; i <= count; ++i)
        games.push_back({"random_" + std::to_string(i), randomGame(random)});
    return games;
}

std::variant<ReviewGame, std::string> gameFromFile(const std::string& path)
{
    const auto read = readPlayedGame(path, FileName::mayDisagree);
    if (const auto* game = std::get_if<PlayedGame>(&read))
        return ReviewGame{std::filesystem::path(path).filename().string(), game->jumps};
    if (const auto* notAGame = std::get_if<NotAGame>(&read))
        return path + ": " + notAGame->reason;
    return path + ": " + std::get<Unreadable>(read).reason;
}

} // namespace brammelot::solve

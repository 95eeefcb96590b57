/*
 * Plays 120 seeded random games, saves each under the name its score gives, then runs the checker
 * on the folder and compares verdicts, names and ranking with what was saved.
 */
#include "check_run.h"

#include "number_text.h"
#include "played_games.h"
#include "result_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <set>

namespace brammelot::testing {
namespace {

using namespace brammelot::check;

// Games saved by the results module into one folder all check out, and the
// folder's ranking holds one file per score, best first.
TEST(SavedGames, FolderOfSavedGamesIsGenuineAndRanked)
{
    TempFolder folder;
    // Games with equal scores get the same name, so the set counts the files expected, which can
    // be fewer than 120.
    std::set<std::string> names;
    for (unsigned seed = 1; seed <= 120; ++seed) {
        // Move limits run from 1 to 10: seed 9 gives 10, seed 10 gives 1.
        const LoggedGame game = playRandomGame(seed, 1 + static_cast<int>(seed % 10));
        const std::string name = resultFileName(folder.path().string() + "/", game.score);
        writeResultFile(name, resultFileText(game.rows));
        names.insert(name);
    }

    const CheckRun run = checkPaths({folder.path().string()});
    EXPECT_TRUE(run.unreadable.empty());
    ASSERT_EQ(run.files.size(), names.size());
    for (const CheckedFile& file : run.files) {
        EXPECT_TRUE(file.verdict.valid) << file.path << ": " << file.verdict.reason;
        EXPECT_EQ(std::filesystem::path(file.path).filename(), resultFileName({}, file.verdict.score));
    }
    ASSERT_EQ(run.rankings.size(), 1u);
    const Ranking& ranking = run.rankings[0];
    ASSERT_EQ(ranking.files.size(), names.size());
    // Strictly greater, as one file per score leaves no ties.
    for (std::size_t i = 1; i < ranking.files.size(); ++i)
        EXPECT_GT(numberValue(ranking.files[i - 1].verdict.score), numberValue(ranking.files[i].verdict.score));
    EXPECT_EQ(exitCode(run), 0);
}

} // namespace
} // namespace brammelot::testing

// The review's table on terminals of every width: no line wider than the
// terminal where words allow, no move, square or word split, and columns
// dropped only in the order the help gives.
#include "played_game.h"
#include "review.h"
#include "review_fixtures.h"
#include "review_report.h"
#include "review_view.h"
#include "text_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

namespace brammelot::solve {
namespace {

using analysis::kColumns;

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::map<std::string, int> wordCounts(const std::string& text)
{
    std::map<std::string, int> counts;
    for (const std::string& line : linesOf(text))
        for (const std::string& word : wordsOf(line))
            ++counts[word];
    return counts;
}

bool hasWord(const std::string& line, const std::string& word)
{
    const std::vector<std::string> words = wordsOf(line);
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A real game's review stopped early, every figure still a range: the widest cells.
GameReview stoppedReview()
{
    const auto read = readPlayedGame(BRAMMELOT_REVIEWED_GAME);
    EXPECT_TRUE(std::holds_alternative<PlayedGame>(read));
    SolveSettings settings;
    settings.threads = 1;
    settings.tableMegabytes = 64;
    settings.timeLimit = 0.3;
    Solver solver(settings.tableMegabytes);
    return reviewGame(Board::starting(), std::get<PlayedGame>(read).jumps, 10, solver, settings);
}

// The first line of a row: its move's number, then the move played.
bool isRowLine(const std::string& line, const analysis::ReviewRow& row)
{
    std::vector<std::string> start = wordsOf(row.cells[analysis::kMoveColumn]);
    start.push_back(row.cells[analysis::kPlayedColumn]);
    const std::vector<std::string> words = wordsOf(line);
    return words.size() >= start.size() && std::equal(start.begin(), start.end(), words.begin());
}

// Which columns the table kept, read from the first words of their titles
// (no two alike) in its header: the lines after the first blank one, up to
// the first row.
std::vector<std::size_t> shownColumns(const std::vector<std::string>& lines, const analysis::ReviewRow& first)
{
    std::string header;
    for (auto line = std::find(lines.begin(), lines.end(), ""); line != lines.end() && !isRowLine(*line, first); ++line)
        header += *line + " ";
    std::vector<std::size_t> shown;
    for (std::size_t c = 0; c < kColumns.size(); ++c) {
        if (hasWord(header, wordsOf(std::string(kColumns[c].title)).front()))
            shown.push_back(c);
    }
    return shown;
}

void expectWhole(const std::string& name, const GameReview& review, std::size_t width)
{
    SCOPED_TRACE(name + " at " + std::to_string(width) + " columns");
    const std::string text = reviewText(name, review, true, static_cast<int>(width));
    const std::vector<std::string> lines = linesOf(text);
    for (const std::string& line : lines)
        EXPECT_TRUE(shownWidth(line) <= width || wordsOf(line).size() == 1) << "too wide: '" << line << "'";

    // Every word is one the widest layout has, no more often: nothing split, nothing made up.
    const std::map<std::string, int> whole = wordCounts(reviewText(name, review, true, kLinesWhole));
    for (const auto& [word, count] : wordCounts(text)) {
        const auto found = whole.find(word);
        EXPECT_TRUE(found != whole.end() && count <= found->second) << "'" << word << "' is no whole word";
    }

    // Columns go best before first, then points, then better move; the rest stay.
    const analysis::ReviewView view = analysis::reviewView(review);
    const std::vector<std::size_t> shown = shownColumns(lines, view.rows.at(0));
    const auto kept = [&](std::size_t c) { return std::find(shown.begin(), shown.end(), c) != shown.end(); };
    EXPECT_TRUE(kept(analysis::kMoveColumn) && kept(analysis::kPlayedColumn) && kept(analysis::kLostColumn));
    EXPECT_TRUE(!kept(analysis::kBestBeforeColumn) || kept(analysis::kPointsColumn));
    EXPECT_TRUE(!kept(analysis::kPointsColumn) || kept(analysis::kBetterColumn));
    if (width >= 60) {
        EXPECT_EQ(shown.size(), kColumns.size());
    }

    // Each row's cells whole on the line of its move, a better move's words
    // there or under it, and its best line with each move beside its points.
    std::size_t at = 0;
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i + 1));
        const analysis::ReviewRow& row = view.rows[i];
        const auto first = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
                                        [&](const std::string& line) { return isRowLine(line, row); });
        ASSERT_NE(first, lines.end());
        at = static_cast<std::size_t>(first - lines.begin());
        const std::string rowLine = lines[at];
        for (const std::size_t c : shown) {
            if (c == analysis::kBetterColumn)
                continue;
            for (const std::string& word : wordsOf(row.cells[c]))
                EXPECT_TRUE(hasWord(rowLine, word)) << "'" << word << "' not in '" << rowLine << "'";
        }
        std::string block;
        for (std::size_t l = at; l < lines.size() && (l == at || !lines[l].empty()); ++l) {
            if (l > at && (hasWord(lines[l], "best") || (i + 1 < view.rows.size() && isRowLine(lines[l], view.rows[i + 1]))))
                break;
            block += lines[l] + " ";
        }
        if (kept(analysis::kBetterColumn)) {
            for (const std::string& word : wordsOf(row.cells[analysis::kBetterColumn]))
                EXPECT_TRUE(hasWord(block, word)) << "'" << word << "' not in\n" << block;
        }
        for (const std::string& piece : movesWithPoints(wordsOf(row.bestLine))) {
            const auto on = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(),
                                         [&](const std::string& line) { return line.find(piece) != std::string::npos; });
            EXPECT_NE(on, lines.end()) << "'" << piece << "' split";
        }
    }
}

TEST(ReviewReport, KeepsEveryMoveSquareAndWordWholeAtAnyWidth)
{
    const GameReview stopped = stoppedReview();
    ASSERT_FALSE(stopped.proven());
    for (const std::size_t width : std::initializer_list<std::size_t>{20, 30, 40, 50, 60, 80, 120, 200}) {
        expectWhole("bm50.txt", stopped, width);
        expectWhole("bm8.txt", testing::openReview(), width);
    }
}

// At the widest the table is one line a row; narrower than 20 it is laid out
// as at 20; a file name too long for any line stands whole on its own.
TEST(ReviewReport, WideAndNarrowestLayouts)
{
    const GameReview review = testing::openReview();
    const std::vector<std::string> wide = linesOf(reviewText("bm8.txt", review, false, 200));
    EXPECT_EQ(wide[2], "move  played  points  best before  lost  better move");
    EXPECT_EQ(reviewText("bm8.txt", review, true, 5), reviewText("bm8.txt", review, true, 20));
    const std::string name(40, 'n');
    const std::vector<std::string> lines = linesOf(reviewText(name, review, false, 30));
    EXPECT_EQ(lines[0], name + ":");
}

TEST(TextWrap, KeepsAMoveWithItsPointsAndNeverSplitsAPiece)
{
    EXPECT_EQ(movesWithPoints({"best", "line", "D4-A1", "6,", "H4-D4", "11", "(17)"}),
              (std::vector<std::string>{"best", "line", "D4-A1 6,", "H4-D4 11", "(17)"}));
    EXPECT_EQ(movesWithPoints({"D4-A1", "for", "6", "J4-D4", "2", "D4-A1"}),
              (std::vector<std::string>{"D4-A1", "for", "6", "J4-D4", "2", "D4-A1"}));
    const struct {
        std::size_t width, indent, hanging;
        std::vector<std::string> lines;
    } cases[] = {
        {12, 0, 0, {"ab cd", "D4-A1 6,", "longerthanwidth"}},
        {8, 2, 4, {"  ab cd", "    D4-A1 6,", "    longerthanwidth"}},
        {100, 1, 0, {" ab cd D4-A1 6, longerthanwidth"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapPieces({"ab", "cd", "D4-A1 6,", "longerthanwidth"}, c.width, c.indent, c.hanging), c.lines)
            << c.width;
}

} // namespace
} // namespace brammelot::solve

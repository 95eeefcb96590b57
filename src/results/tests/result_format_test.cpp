/*
 * Pins the exact bytes of a result file and the spelling of its name. Tables of cases feed the
 * parameterized tests, each row giving the input and what is expected of resultLine,
 * resultFileText or resultFileName. Two further tests start from a MemoryGrid, filled with
 * recordMove and read back with readMoveRows, so they hold the log's row layout in place as well.
 */
#include "result_format.h"

#include "case_name.h"
#include "memory_grid.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brammelot {
namespace {

struct LineCase {
    const char* name;
    LoggedMove move;
    std::string line;
    friend void PrintTo(const LineCase& c, std::ostream* os)
    {
        *os << '"' << c.move.from << "\" \"" << c.move.to << "\" \"" << c.move.points << '"';
    }
};

class ResultLineTest : public ::testing::TestWithParam<LineCase> {};

// Each cell is followed by a space and the line is cut to 8 characters, which
// keeps the space after one-digit points and drops it after two-digit ones.
TEST_P(ResultLineTest, CutsToEightCharacters)
{
    EXPECT_EQ(resultLine(GetParam().move), GetParam().line);
}

// Cells ABC, DEFG and 5 join to "ABC DEFG 5 ", 11 characters, and the cut at 8 leaves no trace of
// the points. Three empty cells leave just their three spaces, as a short line is not padded to 8.
INSTANTIATE_TEST_SUITE_P(Lines, ResultLineTest,
    ::testing::Values(
        LineCase{"OneDigitPoints", {"D3", "A3", "7"}, "D3 A3 7 "},
        LineCase{"TwoDigitPoints", {"E6", "E1", "11"}, "E6 E1 11"},
        LineCase{"Unplayed", {"", "", ""}, "   "},
        LineCase{"FarCorners", {"I9", "A1", "25"}, "I9 A1 25"},
        // Not reachable in play, but the cut must still hold the width.
        LineCase{"LongSquareCut", {"ABCDEFGHIJ", "B2", "3"}, "ABCDEFGH"},
        LineCase{"LongSquaresFillTheLine", {"ABC", "DEFG", "5"}, "ABC DEFG"}),
    CaseName{});

// Each move gets its own number as points, so a swapped or repeated line shows, and move 10 brings
// in a two-digit line. Rows past `moves` stay empty, which is what marks them unplayed; `moves`
// must not exceed the rows MoveRows has.
MoveRows playedRows(int moves)
{
    MoveRows rows;
    for (int k = 0; k < moves; ++k)
        rows[static_cast<std::size_t>(k)] = {"C4", "F4", std::to_string(k + 1)};
    return rows;
}

struct SizeCase {
    const char* name;
    int moves;
    std::size_t bytes;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.moves << " moves"; }
};

class ResultFileTextSizeTest : public ::testing::TestWithParam<SizeCase> {};

// Played lines first, unplayed lines after them, CR LF after every line.
TEST_P(ResultFileTextSizeTest, HoldsTenLinesOfPlayedThenUnplayed)
{
    // The names bind by position, so they must follow the field order of SizeCase.
    const auto& [name, moves, bytes] = GetParam();
    const std::string text = resultFileText(playedRows(moves));
    ASSERT_EQ(text.size(), bytes);

    std::size_t at = 0;
    for (int k = 1; k <= kMovesPerGame; ++k) {
        const std::size_t end = text.find("\r\n", at);
        // The assertion has to stop the walk: with npos, `at` would become npos + 2, which wraps
        // round to 1, and the next search would start again near the beginning.
        ASSERT_NE(end, std::string::npos) << "line " << k;
        const std::string line = text.substr(at, end - at);
        if (k <= moves)
            EXPECT_EQ(line, "C4 F4 " + std::to_string(k) + (k < 10 ? " " : "")) << "line " << k;
        else
            EXPECT_EQ(line, "   ") << "line " << k;
        at = end + 2;
    }
    EXPECT_EQ(at, text.size()) << "nothing after the last line end";
}

// A played line takes 8 characters and CR LF, 10 bytes; an unplayed one takes 3 and CR LF, 5
// bytes. Three moves thus give 3 * 10 + 7 * 5 = 65.
INSTANTIATE_TEST_SUITE_P(Moves, ResultFileTextSizeTest,
    ::testing::Values(SizeCase{"NoMoves", 0, 50}, SizeCase{"ThreeMoves", 3, 65}, SizeCase{"TenMoves", 10, 100}),
    CaseName{});

// The two worked lines, then eight unplayed ones, byte for byte.
TEST(ResultFileText, WorkedExampleBytes)
{
    MemoryGrid log(kLogCols, kLogRows);
    recordMove(log, 1, {"D3", "A3", "7"});
    recordMove(log, 2, {"E6", "E1", "11"});

    const std::string text = resultFileText(readMoveRows(log));

    std::string want = "D3 A3 7 \r\nE6 E1 11\r\n";
    for (int k = 3; k <= 10; ++k)
        want += "   \r\n";
    EXPECT_EQ(text, want);
    EXPECT_EQ(text.size(), 60u);
    EXPECT_EQ(text.substr(0, 10), std::string("\x44\x33\x20\x41\x33\x20\x37\x20\x0d\x0a"));
}

// Rows 1 to 10 in order; the header row and the move numbers are left out.
TEST(ReadMoveRows, ReadsLogRowsOneToTen)
{
    MemoryGrid log(kLogCols, kLogRows);
    // The headings are filled in so that a reader starting one row or column off would pick them
    // up.
    writeHeaderRow(log, kFirstPointsHeader);
    writeRowNumbers(log);
    recordMove(log, 1, {"D3", "A3", "7"});
    recordMove(log, 10, {"H7", "E4", "12"});

    const MoveRows rows = readMoveRows(log);

    EXPECT_EQ(rows.front(), (LoggedMove{"D3", "A3", "7"}));
    EXPECT_EQ(rows.back(), (LoggedMove{"H7", "E4", "12"}));
    // Index k is log row k + 1, so 1 to 8 are rows 2 to 9, where no move was recorded.
    for (std::size_t k = 1; k < 9; ++k)
        EXPECT_EQ(rows[k], LoggedMove{}) << "row " << k + 1;
}

struct NameCase {
    const char* name;
    std::string savePath;
    std::string score;
    std::string fileName;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.fileName << '"'; }
};

class ResultFileNameTest : public ::testing::TestWithParam<NameCase> {};

// The save path exactly as typed: nothing trimmed, no separator added.
TEST_P(ResultFileNameTest, JoinsPathBmScoreTxt)
{
    EXPECT_EQ(resultFileName(GetParam().savePath, GetParam().score), GetParam().fileName);
}

// The UTF-8 bytes of the last case must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Names, ResultFileNameTest,
    ::testing::Values(
        NameCase{"DefaultPath", "c:\\windows\\desktop\\brammelot\\results\\", "18",
                 "c:\\windows\\desktop\\brammelot\\results\\bm18.txt"},
        NameCase{"ScoreZero", "c:\\windows\\desktop\\brammelot\\results\\", "0",
                 "c:\\windows\\desktop\\brammelot\\results\\bm0.txt"},
        NameCase{"NoSeparatorAdded", "c:\\games", "18", "c:\\gamesbm18.txt"},
        NameCase{"EmptyPath", "", "18", "bm18.txt"},
        NameCase{"SpacesKept", " results\\ ", "7", " results\\ bm7.txt"},
        NameCase{"NotAscii", "/home/sp\xc3\xa9ler/\xe7\xbb\x93\xe6\x9e\x9c/", "128",
                 "/home/sp\xc3\xa9ler/\xe7\xbb\x93\xe6\x9e\x9c/bm128.txt"}),
    CaseName{});

} // namespace
} // namespace brammelot

/*
 * Checks the reader of result files from both sides: text written by resultFileText must give the
 * same moves back, and damaged text must give one exact ResultFault. Damaged texts come from
 * withLine, which swaps one line of a three-move file, and from tenLines, which makes ten unplayed
 * lines with a chosen line end. The last tests cover the helpers for square names and for the
 * score in a file name.
 */
#include "result_reader.h"

#include "case_name.h"
#include "field.h"
#include "memory_grid.h"
#include "result_format.h"

#include <gtest/gtest.h>

#include <string>

namespace brammelot {
namespace {

constexpr std::size_t kPlayed = 3;
const MoveRows kThreeMoves{{{"E3", "E1", "1"}, {"G5", "E3", "5"}, {"E4", "E9", "12"}}};

// A genuine text with one line replaced (1-based); lines stay CR LF ended.
std::string withLine(int line, const std::string& text)
{
    MoveRows rows = kThreeMoves;
    std::string out;
    for (int k = 1; k <= kMovesPerGame; ++k) {
        // `text` comes without its CR LF, which is added below; a replacement of another length
        // shifts the offsets of the lines after it.
        out += k == line ? text : resultLine(rows[static_cast<std::size_t>(k - 1)]);
        out += "\r\n";
    }
    return out;
}

// Whatever the format writes reads back as the same moves, unplayed lines dropped.
TEST(ResultReader, ReadsBackWhatTheFormatWrites)
{
    for (std::size_t played = 0; played <= kPlayed; ++played) {
        MoveRows rows{};
        // The moves past `played` stay empty and are written as unplayed lines; played = 0 covers
        // a file with no moves.
        std::copy_n(kThreeMoves.begin(), played, rows.begin());
        const ResultRead read = readResultText(resultFileText(rows));
        ASSERT_FALSE(read.fault) << describeFault(*read.fault);
        EXPECT_EQ(read.moves, std::vector<LoggedMove>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(played)));
    }
}

// `fault` holds a line number counted from 1, or 0 when the fault concerns the whole file, and the
// exact wording expected.
struct FaultCase {
    std::string name;
    std::string bytes;
    ResultFault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResultReaderFault : public ::testing::TestWithParam<FaultCase> {};

// Each fault of form is caught, named by its line, before any later check.
TEST_P(ResultReaderFault, NamesTheFirstFault)
{
    const ResultRead read = readResultText(GetParam().bytes);
    // Stops here when no fault came back, as the next line dereferences it.
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(*read.fault, GetParam().fault) << describeFault(*read.fault);
}

std::string tenLines(std::string_view lineEnd)
{
    std::string out;
    for (int k = 0; k < kMovesPerGame; ++k)
        out += std::string("   ") + std::string(lineEnd);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Faults, ResultReaderFault, ::testing::Values(
    FaultCase{"Empty", "", {0, "the file is empty"}},
    FaultCase{"OneByteTooLong", std::string(101, ' '), {0, "the file is longer than 100 bytes"}},
    FaultCase{"ByteOrderMark", "\xEF\xBB\xBF" + tenLines("\r\n"), {1, "starts with a byte-order mark"}},
    FaultCase{"NotAscii", withLine(2, "G5 \xC3\x89" "3 5 "), {2, "byte 14 (0xC3) is not plain ASCII"}},
    FaultCase{"LfOnly", tenLines("\n"), {1, "ends in LF without CR"}},
    FaultCase{"CrOnly", tenLines("\r"), {1, "has a CR that is not followed by LF"}},
    FaultCase{"NoLastLineEnd", tenLines("\r\n").substr(0, 48), {10, "has no CR LF at its end (the file stops inside it)"}},
    FaultCase{"NineLines", tenLines("\r\n").substr(0, 45), {0, "the file has 9 lines, not 10"}},
    FaultCase{"ElevenLines", tenLines("\r\n") + "   \r\n", {0, "the file has more than 10 lines"}},
    FaultCase{"MoreAfterTheTenthLine", tenLines("\r\n") + "x", {0, "the file has more than 10 lines"}},
    FaultCase{"BlankLine", withLine(4, ""), {4, "is 0 characters long; a played line has 8, an unplayed line 3 spaces"}},
    FaultCase{"TrailingSpaceCut", withLine(1, "E3 E1 1"), {1, "is 7 characters long; a played line has 8, an unplayed line 3 spaces"}},
    FaultCase{"NinthCharacter", withLine(3, "E4 E9 12 "), {3, "is 9 characters long; a played line has 8, an unplayed line 3 spaces"}},
    FaultCase{"OffTheField", withLine(1, "J3 E1 1 "), {1, "\"J3\" is not a square from A1 to I9"}},
    FaultCase{"LowerCase", withLine(2, "G5 e3 5 "), {2, "\"e3\" is not a square from A1 to I9"}},
    FaultCase{"ControlByteQuoted", withLine(2, "G5 E\t 5 "), {2, "\"E?\" is not a square from A1 to I9"}},
    FaultCase{"LeadingZero", withLine(1, "E3 E1 01"), {1, "the points \"01\" are not a number"}},
    FaultCase{"SpaceBeforePoints", withLine(1, "E3 E1  1"), {1, "the points \" 1\" are not a number"}},
    FaultCase{"Dash", withLine(1, "E3-E1 1 "), {1, "is not from-square, to-square and points, each followed by one space"}},
    FaultCase{"NoSpaceAfterDigit", withLine(1, "E3 E1 1x"), {1, "the points \"1x\" are not a number"}},
    FaultCase{"PlayedAfterUnplayed", withLine(3, "   ").replace(35, 3, "E4 E9 12"), {6, "a played line after the unplayed line 3"}}),
    CaseName{});

// Every square's name, as the field writes it, leads back to that square.
TEST(ResultReader, SquareNamesMatchTheField)
{
    MemoryGrid field(kFieldCols, kFieldRows);
    writeRowHeaders(field);
    writeColumnHeaders(field);
    for (int col = 1; col <= 9; ++col) {
        for (int row = 1; row <= 9; ++row)
            EXPECT_EQ(squareNamed(cellName(field, {col, row})), (Square{col, row}));
    }
    for (const char* name : {"", "A", "A0", "A10", "J1", "@1", "a1", "1A", "A1 "})
        EXPECT_FALSE(squareNamed(name)) << name;
}

// Only "bm", decimal digits and ".txt" carry a score; the digits are taken as written.
TEST(ResultReader, ScoreInFileName)
{
    EXPECT_EQ(scoreInFileName("bm18.txt"), "18");
    EXPECT_EQ(scoreInFileName("bm0.txt"), "0");
    // The leading zero is kept, which lets checkResult tell bm018.txt from the bm18.txt that a
    // score of 18 gives.
    EXPECT_EQ(scoreInFileName("bm018.txt"), "018");
    for (const char* name : {"bm.txt", "game.txt", "bm-3.txt", "bm18.TXT", "BM18.txt", "bm18.txt.bak", "xbm18.txt", "bm1 8.txt"})
        EXPECT_FALSE(scoreInFileName(name)) << name;
}

} // namespace
} // namespace brammelot

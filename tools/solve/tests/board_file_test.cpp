/*
 * Checks the board parser on text built in memory and the file reader on real paths. Boards are
 * put together from one repeated good row, so a bad case can spoil a single spot and its expected
 * line and column can be counted off. Refusals must arrive as BoardFileError and are compared by
 * their whole message, so a change of wording in the parser has to be made here too.
 */
#include "board_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace brammelot::solve {
namespace {

namespace fs = std::filesystem;

// Five stones and four empty squares, 10 bytes with the line end: nine rows make 45 stones in 90
// bytes.
const std::string kRow = "1.2.3.4.5\n";
std::string rows(int n)
{
    std::string text;
    for (int i = 0; i < n; ++i)
        text += kRow;
    return text;
}

TEST(BoardFile, ReadsStonesAndEmptySquaresRowByRow)
{
    const Board board = parseBoard(rows(9), "b");
    EXPECT_EQ(board.stoneCount(), 45);
    EXPECT_EQ(board.stone(squareIndex({1, 1})), 1);
    // Column comes first, counted from 1: as all rows are alike, row 2, column 1 would hold a 1
    // instead.
    EXPECT_EQ(board.stone(squareIndex({2, 1})), 0);
    EXPECT_EQ(board.stone(squareIndex({9, 9})), 5);
}

TEST(BoardFile, AcceptsCrLfLineEndsAndNoFinalLineEnd)
{
    std::string crlf;
    for (int i = 0; i < 9; ++i)
        crlf += "1.2.3.4.5\r\n";
    EXPECT_EQ(parseBoard(crlf, "b"), parseBoard(rows(9), "b"));
    std::string unended = rows(9);
    // Takes off just the last line end; the ninth row keeps its nine squares.
    unended.pop_back();
    EXPECT_EQ(parseBoard(unended, "b"), parseBoard(rows(9), "b"));
}

struct BadBoard {
    // Ends the test's name, so it must be unique among the cases and free of spaces.
    const char* what;
    std::string text;
    std::string message; // the whole message after "b.txt:"
};

class BoardFileRejects : public ::testing::TestWithParam<BadBoard> {};

// Each fault is named by its line and column, so the user can find it.
TEST_P(BoardFileRejects, NamingLineAndColumn)
{
    try {
        (void)parseBoard(GetParam().text, "b.txt");
        FAIL() << "accepted";
    } catch (const BoardFileError& e) {
        EXPECT_EQ(std::string(e.what()), "b.txt:" + GetParam().message);
    }
}

// Positions count from 1 and name the first spot that is wrong or missing: a row of 8 squares
// fails at column 9, a file of 7 rows at 8:1. The tab is reported by its byte value.
INSTANTIATE_TEST_SUITE_P(
    Faults, BoardFileRejects,
    ::testing::Values(
        BadBoard{"six", rows(2) + "1.2.6.4.5\n" + rows(6),
                 "3:5: '6' is neither a stone ('1' to '5') nor an empty square ('.')"},
        BadBoard{"zero", "0" + rows(9).substr(1),
                 "1:1: '0' is neither a stone ('1' to '5') nor an empty square ('.')"},
        BadBoard{"tab", rows(8) + "1.2.\t.4.5\n",
                 "9:5: byte 9 is neither a stone ('1' to '5') nor an empty square ('.')"},
        BadBoard{"short_row", rows(4) + "1.2.3.4.\n" + rows(4), "5:9: the row ends after 8 squares; a row has 9"},
        BadBoard{"long_row", rows(1) + "1.2.3.4.5.\n" + rows(7), "2:10: the row goes on past 9 squares"},
        BadBoard{"few_rows", rows(7), "8:1: the field has 9 rows, the file ends after 7"},
        BadBoard{"empty", "", "1:1: the field has 9 rows, the file ends after 0"},
        BadBoard{"extra_row", rows(10), "10:1: the field has 9 rows; nothing may follow them"}),
    [](const auto& p) { return std::string(p.param.what); });

// A file the system cannot read is named with the system's reason.
TEST(BoardFile, NamesAFileThatCannotBeReadWithTheReason)
{
    const std::string folder = std::filesystem::temp_directory_path().string();
    for (const auto& [path, reason] : {std::pair<std::string, std::string>{"/nonexistent/board.txt", "No such file or directory"},
                                       {folder, "Is a directory"}}) {
        try {
            (void)readBoardFile(path);
            // Unlike FAIL, this does not leave the test, so the second path is still tried.
            ADD_FAILURE() << "read " << path;
        } catch (const BoardFileError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + reason);
        }
    }
}

// Blank lines after the board are allowed up to the limit; one byte more and
// the file is refused for its length, before its rows are looked at.
TEST(BoardFile, ReadsAFileUpToTheLimitAndRefusesOneByteMore)
{
    const testing::TempFolder folder;
    const fs::path file = folder.write("board.txt", rows(9) + std::string(kLongestBoardFile - rows(9).size(), '\n'));
    EXPECT_EQ(readBoardFile(file.string()), parseBoard(rows(9), "b"));
    // Binary mode keeps this to exactly one byte, and the temporary stream closes at the end of
    // the statement, so the byte is written before the file is read again.
    std::ofstream(file, std::ios::binary | std::ios::app) << '\n';
    try {
        (void)readBoardFile(file.string());
        ADD_FAILURE() << "read a file of " << kLongestBoardFile + 1 << " bytes";
    } catch (const BoardFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  file.string() + ": the file is longer than 1024 bytes; a board is 9 rows of 9 squares");
    }
}

} // namespace
} // namespace brammelot::solve

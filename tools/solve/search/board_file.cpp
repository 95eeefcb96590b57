/*
 * Turns the text of a board file into a Board, or throws a BoardFileError that says where reading
 * or parsing failed. readBoardFile passes the bytes from readBoardText straight to parseBoard,
 * which splits them into lines and fills an array of 81 numbers row by row. Both take the name for
 * their messages from boardFileName. No state is kept between calls.
 */
#include "board_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace brammelot::solve {
namespace {

[[noreturn]] void fail(const std::string& name, std::size_t line, std::size_t column, const std::string& what)
{
    throw BoardFileError(name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + what);
}

// The views point into `text`, so its characters must outlive the result. A final line end adds no
// empty line: "a\n" gives one line, "a\n\n" two.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string shown(char c)
{
    if (c >= ' ' && c <= '~')
        return std::string("'") + c + "'";
    std::ostringstream code;
    // Through unsigned char, so that a byte above 127 is not shown as a negative number where char
    // is signed.
    code << "byte " << static_cast<int>(static_cast<unsigned char>(c));
    return code.str();
}

} // namespace

Board parseBoard(std::string_view text, const std::string& name)
{
    const auto lines = splitLines(text);
    std::array<std::uint8_t, kSquareCount> stones{};
    for (std::size_t row = 0; row < 9; ++row) {
        const std::size_t lineNumber = row + 1;
        if (row >= lines.size())
            fail(name, lineNumber, 1, "the field has 9 rows, the file ends after " + std::to_string(lines.size()));
        const std::string_view line = lines[row];
        // Squares are checked before the row's length, so the leftmost fault is the one reported:
        // "1.6" fails at column 3 for the '6', not at column 4 for ending early.
        for (std::size_t col = 0; col < line.size() && col < 9; ++col) {
            const char c = line[col];
            if (c != '.' && (c < '1' || c > '5'))
                fail(name, lineNumber, col + 1,
                     shown(c) + " is neither a stone ('1' to '5') nor an empty square ('.')");
            stones[row * 9 + col] = static_cast<std::uint8_t>(c == '.' ? 0 : c - '0');
        }
        if (line.size() < 9)
            fail(name, lineNumber, line.size() + 1,
                 "the row ends after " + std::to_string(line.size()) + " squares; a row has 9");
        if (line.size() > 9)
            fail(name, lineNumber, 10, "the row goes on past 9 squares");
    }
    for (std::size_t extra = 9; extra < lines.size(); ++extra) {
        // A line of CR LF alone counts as empty here, since splitLines has dropped the CR; one
        // holding a space does not.
        if (!lines[extra].empty())
            fail(name, extra + 1, 1, "the field has 9 rows; nothing may follow them");
    }
    return Board::fromStones(stones);
}

std::string boardFileName(const std::string& path)
{
    return path == "-" ? "<stdin>" : path;
}

std::string readBoardText(const std::string& path)
{
    const bool standardInput = path == "-";
    const std::string name = boardFileName(path);
    std::FILE* file = standardInput ? stdin : std::fopen(path.c_str(), "rb");
    if (!file)
        throw BoardFileError(name + ": " + std::strerror(errno));
    // One byte past the limit tells a file too long from one just long enough.
    std::string text(kLongestBoardFile + 1, '\0');
    const std::size_t got = std::fread(text.data(), 1, text.size(), file);
    // errno is kept now because fclose may change it before the message is made.
    const int readError = std::ferror(file) ? errno : 0;
    if (!standardInput)
        std::fclose(file);
    if (readError)
        throw BoardFileError(name + ": " + std::strerror(readError));
    if (got > kLongestBoardFile)
        throw BoardFileError(name + ": the file is longer than " + std::to_string(kLongestBoardFile)
                             + " bytes; a board is 9 rows of 9 squares");
    text.resize(got);
    return text;
}

Board readBoardFile(const std::string& path)
{
    return parseBoard(readBoardText(path), boardFileName(path));
}

} // namespace brammelot::solve

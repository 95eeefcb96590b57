/*
 * Checks the bytes of a result file strictly and turns them back into moves, or into a fault with
 * a line number and a reason. readResultText goes from coarse to fine: the bytes, the split into
 * ten lines, the fields of each played line, and last that no played line follows an unplayed one.
 * The first fault found ends the reading. The split lines are views into the caller's bytes, which
 * must stay alive during the call.
 */
#include "result_reader.h"

#include "field.h"
#include "number_text.h"
#include "result_format.h"

#include <algorithm>
#include <stdexcept>

namespace brammelot {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reasons quote what they found; control bytes would garble a one-line verdict.
std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text)
        out += (c >= ' ' && c <= '~') ? c : '?';
    return out + "\"";
}

// By hand: printf's machinery would more than double the page's WebAssembly.
std::string hexByte(unsigned char byte)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    return {'0', 'x', digits[byte >> 4], digits[byte & 0xF]};
}

std::optional<ResultFault> checkBytes(std::string_view bytes)
{
    if (bytes.empty())
        return ResultFault{0, "the file is empty"};
    if (bytes.size() > kLongestResultFile)
        return ResultFault{0, "the file is longer than " + std::to_string(kLongestResultFile) + " bytes"};
    // Tested before the byte loop, which would report the mark only as a byte 0xEF that is not
    // ASCII.
    if (bytes.starts_with(kByteOrderMark))
        return ResultFault{1, "starts with a byte-order mark"};
    int line = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Where char is signed, a byte above 0x7F would be negative and slip past the test below.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte > 0x7F)
            return ResultFault{line, "byte " + std::to_string(i + 1) + " (" + hexByte(byte)
                                         + ") is not plain ASCII"};
        if (byte == '\n')
            ++line;
    }
    return std::nullopt;
}

// Splits at CR LF; any other line end, or none, is a fault of that line.
std::optional<ResultFault> splitLines(std::string_view bytes, std::vector<std::string_view>& lines)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        // Reached only while bytes remain, so a file ending right after its tenth CR LF passes,
        // and a single byte more counts as an eleventh line.
        if (lines.size() == kMovesPerGame)
            return ResultFault{0, "the file has more than " + std::to_string(kMovesPerGame) + " lines"};
        const int line = static_cast<int>(lines.size()) + 1;
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            return ResultFault{line, "has no CR LF at its end (the file stops inside it)"};
        // end is at the first CR or LF, whichever comes first; only a CR with its LF right behind
        // it ends a line.
        if (bytes.substr(end).starts_with(kResultLineEnd)) {
            lines.push_back(bytes.substr(start, end - start));
            start = end + kResultLineEnd.size();
        } else if (bytes[end] == '\n') {
            return ResultFault{line, "ends in LF without CR"};
        } else {
            return ResultFault{line, "has a CR that is not followed by LF"};
        }
    }
    if (lines.size() < kMovesPerGame)
        return ResultFault{0, "the file has " + std::to_string(lines.size()) + " lines, not "
                                  + std::to_string(kMovesPerGame)};
    return std::nullopt;
}

bool isPointsText(std::string_view points)
{
    try {
        // Writing the number back refuses other spellings of it: "07" cannot pass, since 7 is
        // written "7".
        return numberText(numberValue(points)) == points;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

// A played line's fields sit at fixed places; the format itself then has the
// last word on spacing, by writing them back.
std::optional<ResultFault> readPlayedLine(int line, std::string_view text, LoggedMove& move)
{
    if (text.size() != kResultLineWidth)
        return ResultFault{line, "is " + std::to_string(text.size()) + " characters long; a played line has "
                                     + std::to_string(kResultLineWidth) + ", an unplayed line 3 spaces"};
    // In "E7 C9 5 " the fields start at 0, 3 and 6; the points come out as "5 " and lose their
    // space below, while "12" fills both places.
    move.from = std::string(text.substr(0, 2));
    move.to = std::string(text.substr(3, 2));
    move.points = std::string(text.substr(6, 2));
    if (move.points.ends_with(' '))
        move.points.pop_back();
    if (!squareNamed(move.from))
        return ResultFault{line, quoted(move.from) + " is not a square from A1 to I9"};
    if (!squareNamed(move.to))
        return ResultFault{line, quoted(move.to) + " is not a square from A1 to I9"};
    if (!isPointsText(move.points))
        return ResultFault{line, "the points " + quoted(move.points) + " are not a number"};
    // The characters between the fields have not been looked at yet: "E7-C9 5 " gives the same
    // three fields but is written back with a space.
    if (resultLine(move) != text)
        return ResultFault{line, "is not from-square, to-square and points, each followed by one space"};
    return std::nullopt;
}

} // namespace

std::string describeFault(const ResultFault& fault)
{
    if (fault.line == 0)
        return fault.reason;
    return "line " + std::to_string(fault.line) + ": " + fault.reason;
}

ResultRead readResultText(std::string_view bytes)
{
    ResultRead read;
    std::vector<std::string_view> lines;
    if ((read.fault = checkBytes(bytes)) || (read.fault = splitLines(bytes, lines)))
        return read;

    // An empty move gives three spaces, one after each empty field.
    const std::string unplayed = resultLine(LoggedMove{});
    int firstUnplayed = 0;
    for (int line = 1; line <= kMovesPerGame; ++line) {
        const std::string_view text = lines[static_cast<std::size_t>(line - 1)];
        if (text == unplayed) {
            if (firstUnplayed == 0)
                firstUnplayed = line;
            continue;
        }
        LoggedMove move;
        if ((read.fault = readPlayedLine(line, text, move)))
            return read;
        read.moves.push_back(move);
    }
    for (int line = firstUnplayed + 1; firstUnplayed != 0 && line <= kMovesPerGame; ++line) {
        if (lines[static_cast<std::size_t>(line - 1)] != unplayed) {
            read.fault = ResultFault{line, "a played line after the unplayed line " + std::to_string(firstUnplayed)};
            read.moves.clear();
            return read;
        }
    }
    return read;
}

std::optional<Square> squareNamed(std::string_view name)
{
    for (int col = kFirstSquare; col <= kLastSquare; ++col) {
        for (int row = kFirstSquare; row <= kLastSquare; ++row) {
            // Only an exact match counts, so "A0" or "A1 " gives nothing.
            if (name == kColumnHeaders[static_cast<std::size_t>(col - 1)] + numberText(row))
                return Square{col, row};
        }
    }
    return std::nullopt;
}

std::optional<std::string> scoreInFileName(std::string_view fileName)
{
    // "bm12.txt" gives "12"; the length test refuses "bm.txt", which has no score between the two
    // parts.
    if (!fileName.starts_with(kResultNamePrefix) || !fileName.ends_with(kResultNameSuffix)
        || fileName.size() <= kResultNamePrefix.size() + kResultNameSuffix.size())
        return std::nullopt;
    const std::string_view score = fileName.substr(
        kResultNamePrefix.size(), fileName.size() - kResultNamePrefix.size() - kResultNameSuffix.size());
    if (!std::all_of(score.begin(), score.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::string(score);
}

} // namespace brammelot

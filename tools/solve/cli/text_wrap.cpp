/*
 * Splits text into words, joins moves to their points, and fills lines with the pieces. `wrapped`
 * runs all three steps in turn; the steps also serve alone, as for table cells. Widths are counted
 * in characters, so "88–94" is 5 wide though it takes 7 bytes.
 */
#include "text_wrap.h"

#include <algorithm>

namespace brammelot::solve {

std::size_t shownWidth(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        // With no space left, find gives npos and min turns it into the end of the text. Two
        // spaces in a row make end equal to at, and no word is added.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

namespace {

// Reads two characters from `at`; isMove checks the length first.
bool isSquare(const std::string& text, std::size_t at)
{
    return text[at] >= 'A' && text[at] <= 'I' && text[at + 1] >= '1' && text[at + 1] <= '9';
}

bool isMove(const std::string& word)
{
    return word.size() == 5 && isSquare(word, 0) && word[2] == '-' && isSquare(word, 3);
}

} // namespace

std::vector<std::string> movesWithPoints(const std::vector<std::string>& words)
{
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const bool points = i + 1 < words.size() && words[i + 1][0] >= '0' && words[i + 1][0] <= '9';
        if (isMove(words[i]) && points) {
            pieces.push_back(words[i] + " " + words[i + 1]);
            // The points are already in this piece, so they are skipped.
            ++i;
        } else {
            pieces.push_back(words[i]);
        }
    }
    return pieces;
}

std::vector<std::string> wrapPieces(const std::vector<std::string>& pieces, std::size_t width, std::size_t indent,
                                    std::size_t hanging)
{
    std::vector<std::string> lines;
    std::string line(indent, ' ');
    std::size_t shown = indent;
    bool empty = true;
    for (const std::string& piece : pieces) {
        const std::size_t size = shownWidth(piece);
        // The 1 is the joining space. A line still empty takes its piece whatever the size, so a
        // piece too wide leaves no blank line before it.
        if (!empty && shown + 1 + size > width) {
            lines.push_back(line);
            line.assign(hanging, ' ');
            shown = hanging;
            empty = true;
        }
        line += (empty ? "" : " ") + piece;
        shown += (empty ? 0 : 1) + size;
        empty = false;
    }
    // No pieces still give one line, holding just the indent, so an empty text wraps to a single
    // line.
    if (!empty || lines.empty())
        lines.push_back(line);
    return lines;
}

std::string wrapped(const std::string& text, std::size_t width)
{
    std::string out;
    for (const std::string& line : wrapPieces(movesWithPoints(wordsOf(text)), width))
        out += line + "\n";
    return out;
}

} // namespace brammelot::solve

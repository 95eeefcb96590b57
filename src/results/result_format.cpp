/*
 * Builds the result file's text and name: readMoveRows copies the log's ten rows, resultFileText
 * turns them into lines, and resultFileName puts the score in the name.
 */
#include "result_format.h"

namespace brammelot {

std::string resultLine(const LoggedMove& move)
{
    std::string line;
    for (const std::string* text : {&move.from, &move.to, &move.points}) {
        line += *text;
        line += ' ';
        // "E7 C9 5 " just fits in 8; with 12 points only the last space is cut. An empty move
        // gives three spaces.
        if (line.size() > kResultLineWidth)
            line.resize(kResultLineWidth);
    }
    return line;
}

std::string resultFileText(const MoveRows& moves)
{
    std::string text;
    for (const LoggedMove& move : moves) {
        text += resultLine(move);
        text += kResultLineEnd;
    }
    return text;
}

std::string resultFileName(std::string_view savePath, std::string_view score)
{
    std::string name(savePath);
    name += kResultNamePrefix;
    name += score;
    name += kResultNameSuffix;
    return name;
}

MoveRows readMoveRows(const TextGrid& log)
{
    MoveRows rows;
    for (int r = 1; r <= kMovesPerGame; ++r)
        rows[static_cast<std::size_t>(r - 1)] = readMove(log, r);
    return rows;
}

} // namespace brammelot

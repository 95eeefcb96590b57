/*
 * Lays the move log out as texts: headers in row 0, row numbers in column 0, and a move's from, to
 * and points in columns 1 to 3. Writing and reading a move share that column order, so they must
 * change together.
 */
#include "move_log.h"

#include "number_text.h"

#include <cassert>

namespace brammelot {

// Wipes the headers and row numbers too, so both must be written again afterwards.
void clearLog(TextGrid& log)
{
    for (int c = 0; c < kLogCols; ++c) {
        for (int r = 0; r < kLogRows; ++r)
            log.setCell(c, r, {});
    }
}

void writeRowNumbers(TextGrid& log)
{
    for (int r = 1; r <= kMovesPerGame; ++r)
        log.setCell(0, r, numberText(r));
}

void writeHeaderRow(TextGrid& log, std::string_view pointsHeader)
{
    log.setCell(0, 0, "Zet");
    log.setCell(1, 0, "Van");
    log.setCell(2, 0, "Naar");
    log.setCell(3, 0, std::string(pointsHeader));
}

void recordMove(TextGrid& log, int row, const LoggedMove& move)
{
    assert(row >= 1 && row <= kMovesPerGame);
    log.setCell(1, row, move.from);
    log.setCell(2, row, move.to);
    log.setCell(3, row, move.points);
}

LoggedMove readMove(const TextGrid& log, int row)
{
    assert(row >= 1 && row <= kMovesPerGame);
    return {log.cell(1, row), log.cell(2, row), log.cell(3, row)};
}

} // namespace brammelot

/*
 * Writes the field's headers and stones as cell texts and reads square names back from the
 * headers. The stone and ring writers cover separate areas, so restoring a played field takes
 * both.
 */
#include "field.h"

#include "number_text.h"

namespace brammelot {

void writeRowHeaders(TextGrid& field)
{
    for (int r = 1; r <= 9; ++r)
        field.setCell(0, r, numberText(r));
}

void writeColumnHeaders(TextGrid& field)
{
    for (int c = 1; c <= 9; ++c)
        field.setCell(c, 0, kColumnHeaders[static_cast<std::size_t>(c - 1)]);
}

void writeStartingPosition(TextGrid& field)
{
    // Overwrites all 49 inner squares, including those emptied by jumps; stones that landed on the
    // ring are left to clearRing.
    for (int c = 2; c <= 8; ++c) {
        for (int r = 2; r <= 8; ++r)
            field.setCell(c, r, numberText(startingStone({c, r})));
    }
}

void clearRing(TextGrid& field)
{
    // Each pass clears one cell on each side; the corners are simply written twice.
    for (int i = 1; i <= 9; ++i) {
        field.setCell(1, i, {});
        field.setCell(9, i, {});
        field.setCell(i, 1, {});
        field.setCell(i, 9, {});
    }
}

std::string cellName(const TextGrid& field, Square s)
{
    return field.cell(s.col, 0) + field.cell(0, s.row);
}

} // namespace brammelot

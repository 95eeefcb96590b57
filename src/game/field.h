#pragma once

#include "square.h"
#include "text_grid.h"

#include <array>
#include <string>

namespace brammelot {

// The field grid: 10 x 10 texts, header row 0 and header column 0.
inline constexpr int kFieldCols = 10;
inline constexpr int kFieldRows = 10;

inline constexpr std::array<const char*, 9> kColumnHeaders{"A", "B", "C", "D", "E", "F", "G", "H", "I"};

// The stones of the inner area (B2 to H8) at the start of every game, row by row.
inline constexpr std::array<std::array<int, 7>, 7> kStartingPosition{{
    {2, 2, 3, 1, 5, 4, 1},
    {3, 4, 2, 1, 2, 3, 1},
    {1, 1, 2, 4, 5, 2, 3},
    {2, 4, 3, 5, 2, 1, 4},
    {1, 2, 3, 4, 5, 4, 3},
    {2, 3, 4, 1, 1, 2, 2},
    {2, 3, 5, 2, 1, 1, 4},
}};

// The number on a square at the start of a game; 0 for the empty ring.
[[nodiscard]] constexpr int startingStone(Square s)
{
    if (!isSquare(s) || isRing(s))
        return 0;
    return kStartingPosition[static_cast<std::size_t>(s.row - 2)][static_cast<std::size_t>(s.col - 2)];
}

// Set-up writes, each in the order the game has always made them.
void writeRowHeaders(TextGrid& field);
void writeColumnHeaders(TextGrid& field);
void writeStartingPosition(TextGrid& field);
void clearRing(TextGrid& field);

// A square's name, read from the header cells as they stand: "C4".
[[nodiscard]] std::string cellName(const TextGrid& field, Square s);

} // namespace brammelot

#pragma once

namespace brammelot {

// Columns grow to the right, rows downwards; index 0 is the header column or row.
struct Square {
    int col = 0;
    int row = 0;
    constexpr bool operator==(const Square&) const = default;
};

inline constexpr int kFirstSquare = 1;
inline constexpr int kLastSquare = 9;

[[nodiscard]] constexpr bool isSquare(Square s)
{
    return s.col >= kFirstSquare && s.col <= kLastSquare
        && s.row >= kFirstSquare && s.row <= kLastSquare;
}

// The ring is empty at the start of every game; stones may land on it in play.
[[nodiscard]] constexpr bool isRing(Square s)
{
    return isSquare(s)
        && (s.col == kFirstSquare || s.col == kLastSquare
            || s.row == kFirstSquare || s.row == kLastSquare);
}

} // namespace brammelot

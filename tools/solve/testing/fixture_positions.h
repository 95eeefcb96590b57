#pragma once

#include <array>

namespace brammelot::solve {

// Positions unlike the start, shared by the tests and the benchmark: sparse,
// lopsided, one where play soon runs dry, one well into a strong game, and a
// crowded one cut by empty lines.
struct FixturePosition {
    const char* name;
    const char* board;
};

inline constexpr std::array<FixturePosition, 5> kFixturePositions{{
    {"crowded_corner", "55555....\n"
                       "54321....\n"
                       "5.3.1....\n"
                       "42.1.....\n"
                       "3.2.2....\n"
                       ".........\n"
                       "1.1.1.1..\n"
                       ".........\n"
                       "........1\n"},
    {"scattered", "1.2.3.4.5\n"
                  ".2.2.2.2.\n"
                  "3.3.3.3.3\n"
                  ".4.4.4.4.\n"
                  "5.5.1.1.1\n"
                  ".1.1.1.1.\n"
                  "2.2.2.2.2\n"
                  ".3.3.3.3.\n"
                  "4.4.4.4.4\n"},
    {"running_dry", ".........\n"
                    ".11......\n"
                    ".........\n"
                    "....3....\n"
                    "....2....\n"
                    "....2....\n"
                    "....4....\n"
                    ".........\n"
                    ".........\n"},
    // The start after D4-A1, H4-D4, C8-G4 and H8-C8.
    {"midgame", "2........\n"
                "..231541.\n"
                ".3.21231.\n"
                ".113..3..\n"
                ".2435.14.\n"
                ".123.543.\n"
                ".23.1122.\n"
                ".24......\n"
                ".........\n"},
    {"crossed", "1234.1234\n"
                "2345.2345\n"
                "3451.3451\n"
                "4512.4512\n"
                ".........\n"
                "5123.5123\n"
                "1234.1234\n"
                "2345.2345\n"
                "3451.3451\n"},
}};

} // namespace brammelot::solve

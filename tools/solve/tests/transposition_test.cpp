/*
 * Drives a TranspositionTable through its public store and find, judging it by what find returns
 * and what it writes into the Known passed in. Each test builds a table of its own, so nothing
 * stored in one reaches another. Within a test the order of the stores matters, because a later
 * one can replace an earlier one.
 */
#include "transposition.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace brammelot::solve {
namespace {

TEST(TranspositionTable, AnswersWhatWasStoredForThatPositionAndHorizon)
{
    TranspositionTable table(1);
    const std::uint64_t position = 0x0123456789ABCDEFULL;
    table.store(position, 3, {511, true});
    // One megabyte gives 65536 slots of 16 bytes, and the keys for 3 and 4 moves left differ in
    // their low 16 bits, so this store leaves the answer above in place.
    table.store(position, 4, {0, false});
    Known known;
    ASSERT_TRUE(table.find(position, 3, known));
    EXPECT_EQ(known.points, 511);
    EXPECT_TRUE(known.exact);
    ASSERT_TRUE(table.find(position, 4, known));
    EXPECT_EQ(known.points, 0);
    EXPECT_FALSE(known.exact);
    EXPECT_FALSE(table.find(position, 5, known));
    EXPECT_FALSE(table.find(position ^ 1, 3, known));

    table.store(position, 3, {77, false}); // a newer answer replaces the old
    ASSERT_TRUE(table.find(position, 3, known));
    EXPECT_EQ(known.points, 77);
}

TEST(TranspositionTable, KeepsNothingItCouldNotTellApart)
{
    TranspositionTable table(1);
    Known known;
    table.store(42, 3, {512, true});
    table.store(43, 3, {-1, true});
    EXPECT_FALSE(table.find(42, 3, known));
    EXPECT_FALSE(table.find(43, 3, known));
}

// In a table of one bucket, a crowd of shallow positions never pushes out
// the deep one.
TEST(TranspositionTable, AFullBucketGivesUpItsShallowestEntry)
{
    TranspositionTable table(0);
    table.store(1000, 9, {90, true});
    for (std::uint64_t position = 1; position <= 50; ++position)
        table.store(position, 3, {static_cast<int>(position), false});
    Known known;
    ASSERT_TRUE(table.find(1000, 9, known));
    EXPECT_EQ(known.points, 90);
    ASSERT_TRUE(table.find(50, 3, known));
    EXPECT_EQ(known.points, 50);
}

} // namespace
} // namespace brammelot::solve

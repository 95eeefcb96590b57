#pragma once

#include <cstddef>
#include <cstdint>

namespace brammelot::solve {

// What is known of a position with some moves left: an upper bound on the
// points still to come, exact when `exact` is set.
struct Known {
    int points = 0;
    bool exact = false;
};

// A table shared by all search threads without locks. Each entry is one
// 64-bit word, written and read whole, so two writers never leave a torn
// entry behind. Entries sit in buckets of four; a full bucket gives up the
// entry with the fewest moves left, which is the cheapest to search again.
class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t megabytes);
    ~TranspositionTable();
    TranspositionTable(const TranspositionTable&) = delete;
    TranspositionTable& operator=(const TranspositionTable&) = delete;

    [[nodiscard]] bool find(std::uint64_t position, int movesLeft, Known& known) const;
    void store(std::uint64_t position, int movesLeft, Known known);
    // Starts fetching the entries `find` will read, so the search can go on meanwhile.
    void prefetch(std::uint64_t position, int movesLeft) const;

private:
    static constexpr std::size_t kBucketSize = 4;

    // The key's high bits, scaled to the bucket count.
    [[nodiscard]] std::uint64_t* bucketFor(std::uint64_t key) const
    {
        const auto bucket = static_cast<std::size_t>(((key >> 32) * buckets_) >> 32);
        return entries_ + bucket * kBucketSize;
    }

    std::uint64_t* entries_ = nullptr;
    std::size_t bytes_ = 0;
    std::size_t buckets_ = 0;
};

} // namespace brammelot::solve

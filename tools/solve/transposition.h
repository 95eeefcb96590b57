#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace brammelot::solve {

// What is known of a position with some moves left: an upper bound on the
// points still to come, exact when `exact` is set.
struct Known {
    int points = 0;
    bool exact = false;
};

// A table shared by all search threads without locks. Each slot holds the
// key xor-ed with its data, so a slot torn by two writers fails the key check
// and reads as empty instead of answering for the wrong position.
class TranspositionTable {
public:
    explicit TranspositionTable(std::size_t megabytes);

    [[nodiscard]] bool find(std::uint64_t position, int movesLeft, Known& known) const;
    void store(std::uint64_t position, int movesLeft, Known known);

private:
    struct Slot {
        std::atomic<std::uint64_t> check{0};
        std::atomic<std::uint64_t> data{0};
    };
    [[nodiscard]] static std::uint64_t key(std::uint64_t position, int movesLeft);
    [[nodiscard]] Slot& slotFor(std::uint64_t k) const { return slots_[k & mask_]; }

    std::unique_ptr<Slot[]> slots_;
    std::uint64_t mask_ = 0;
};

} // namespace brammelot::solve

#include "transposition.h"

namespace brammelot::solve {

TranspositionTable::TranspositionTable(std::size_t megabytes)
{
    std::size_t count = 1;
    while (count * 2 * sizeof(Slot) <= megabytes * 1024 * 1024)
        count *= 2;
    slots_ = std::make_unique<Slot[]>(count);
    mask_ = count - 1;
}

std::uint64_t TranspositionTable::key(std::uint64_t position, int movesLeft)
{
    // Spread the moves left over the whole key, so each horizon has its own slots.
    return position ^ (static_cast<std::uint64_t>(movesLeft + 1) * std::uint64_t{0x9E3779B97F4A7C15});
}

bool TranspositionTable::find(std::uint64_t position, int movesLeft, Known& known) const
{
    const std::uint64_t k = key(position, movesLeft);
    const Slot& slot = slotFor(k);
    const std::uint64_t data = slot.data.load(std::memory_order_relaxed);
    // Data 0 is never stored (it carries a set bit), so an empty slot never matches.
    if (data == 0 || (slot.check.load(std::memory_order_relaxed) ^ data) != k)
        return false;
    known.points = static_cast<int>(data >> 1 & 0xFFFF);
    known.exact = (data >> 17 & 1) != 0;
    return true;
}

void TranspositionTable::store(std::uint64_t position, int movesLeft, Known known)
{
    const std::uint64_t k = key(position, movesLeft);
    const std::uint64_t data = 1 | static_cast<std::uint64_t>(known.points) << 1
                               | static_cast<std::uint64_t>(known.exact ? 1 : 0) << 17;
    Slot& slot = slotFor(k);
    slot.check.store(k ^ data, std::memory_order_relaxed);
    slot.data.store(data, std::memory_order_relaxed);
}

} // namespace brammelot::solve

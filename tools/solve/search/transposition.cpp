#include "transposition.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <new>

#include <sys/mman.h>

namespace brammelot::solve {
namespace {

// An entry: the key's low 50 bits (its high bits choose the bucket), then
// the moves left (4 bits), whether the points are exact (1 bit) and the
// points (9 bits). Zero is an empty entry: moves left is never 0 in a stored one.
constexpr int kPointsBits = 9;
constexpr int kDataBits = kPointsBits + 1 + 4;
constexpr std::uint64_t kPointsMask = (std::uint64_t{1} << kPointsBits) - 1;
constexpr std::uint64_t kCheckMask = ~std::uint64_t{0} << kDataBits;
static_assert(64 - kDataBits == 50, "the key's low 50 bits fill the rest of the word");
static_assert(5 * 81 <= kPointsMask, "no line scores more than every stone of the field");

std::uint64_t check(std::uint64_t key) { return key << kDataBits; }

std::uint64_t key(std::uint64_t position, int movesLeft)
{
    // Spread the moves left over the whole key, so each horizon has its own slots.
    return position ^ (static_cast<std::uint64_t>(movesLeft + 1) * std::uint64_t{0x9E3779B97F4A7C15});
}

int movesIn(std::uint64_t entry) { return static_cast<int>(entry >> (kPointsBits + 1) & 0xF); }

std::uint64_t load(const std::uint64_t& word)
{
    return std::atomic_ref(const_cast<std::uint64_t&>(word)).load(std::memory_order_relaxed);
}

void save(std::uint64_t& word, std::uint64_t value)
{
    std::atomic_ref(word).store(value, std::memory_order_relaxed);
}

} // namespace

TranspositionTable::TranspositionTable(std::size_t megabytes)
{
    const std::size_t buckets = std::clamp<std::size_t>(megabytes * 1024 * 1024 / (kBucketSize * sizeof(std::uint64_t)), 1,
                                                        std::size_t{1} << 32);
    const std::size_t bytes = buckets * kBucketSize * sizeof(std::uint64_t);
    // Zeroed pages straight from the system, page-aligned so no bucket spans two
    // cache lines; large pages where the system has them, since each probe
    // lands on a page of its own and small ones would miss the TLB nearly
    // every time.
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    (void)madvise(memory, bytes, MADV_HUGEPAGE);
    entries_ = static_cast<std::uint64_t*>(memory);
    bytes_ = bytes;
    buckets_ = buckets;
}

TranspositionTable::~TranspositionTable()
{
    munmap(entries_, bytes_);
}

bool TranspositionTable::find(std::uint64_t position, int movesLeft, Known& known) const
{
    const std::uint64_t k = key(position, movesLeft);
    const std::uint64_t* bucket = bucketFor(k);
    for (std::size_t i = 0; i < kBucketSize; ++i) {
        const std::uint64_t entry = load(bucket[i]);
        if (entry != 0 && (entry & kCheckMask) == check(k) && movesIn(entry) == movesLeft) {
            known.points = static_cast<int>(entry & kPointsMask);
            known.exact = (entry >> kPointsBits & 1) != 0;
            return true;
        }
    }
    return false;
}

void TranspositionTable::prefetch(std::uint64_t position, int movesLeft) const
{
    __builtin_prefetch(bucketFor(key(position, movesLeft)));
}

void TranspositionTable::store(std::uint64_t position, int movesLeft, Known known)
{
    if (movesLeft < 1 || movesLeft > 15 || known.points < 0 || static_cast<std::uint64_t>(known.points) > kPointsMask)
        return; // cannot be told apart from another entry: better not kept
    const std::uint64_t k = key(position, movesLeft);
    const std::uint64_t entry = check(k) | static_cast<std::uint64_t>(movesLeft & 0xF) << (kPointsBits + 1)
                                | static_cast<std::uint64_t>(known.exact ? 1 : 0) << kPointsBits
                                | (static_cast<std::uint64_t>(known.points) & kPointsMask);
    assert(entry != 0 && movesIn(entry) == movesLeft && static_cast<int>(entry & kPointsMask) == known.points);
    std::uint64_t* bucket = bucketFor(k);
    std::size_t victim = 0;
    for (std::size_t i = 0; i < kBucketSize; ++i) {
        const std::uint64_t old = load(bucket[i]);
        if (old == 0 || ((old & kCheckMask) == check(k) && movesIn(old) == movesLeft)) {
            victim = i;
            break;
        }
        if (movesIn(old) < movesIn(load(bucket[victim])))
            victim = i;
    }
    save(bucket[victim], entry);
}

} // namespace brammelot::solve

#include "transposition.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#if defined(_WIN32)
#include <windows.h>
#elif defined(__EMSCRIPTEN__)
#include <mutex>
#include <utility>

#include <unistd.h>
#else
#include <sys/mman.h>
#endif

namespace brammelot::solve {
namespace {

// An entry, from its lowest bit: the points (9 bits), whether they are exact
// (1 bit), the moves left (4 bits), then the key's low 50 bits (its high bits
// choose the bucket). Zero is an empty entry: moves left is never 0 in a stored one.
constexpr int kPointsBits = 9;
constexpr int kExactShift = kPointsBits;
constexpr int kMovesShift = kExactShift + 1;
constexpr int kMovesBits = 4;
constexpr int kDataBits = kMovesShift + kMovesBits;
constexpr std::uint64_t kPointsMask = (std::uint64_t{1} << kPointsBits) - 1;
constexpr std::uint64_t kMovesMask = (std::uint64_t{1} << kMovesBits) - 1;
constexpr int kMostMoves = static_cast<int>(kMovesMask);
constexpr std::uint64_t kCheckMask = ~std::uint64_t{0} << kDataBits;
static_assert(64 - kDataBits == 50, "the key's low 50 bits fill the rest of the word");
static_assert(5 * 81 <= kPointsMask, "no line scores more than every stone of the field");

std::uint64_t check(std::uint64_t key) { return key << kDataBits; }

std::uint64_t key(std::uint64_t position, int movesLeft)
{
    // Spread the moves left over the whole key, so each horizon has its own slots.
    return position ^ (static_cast<std::uint64_t>(movesLeft + 1) * std::uint64_t{0x9E3779B97F4A7C15});
}

int movesIn(std::uint64_t entry) { return static_cast<int>(entry >> kMovesShift & kMovesMask); }
int pointsIn(std::uint64_t entry) { return static_cast<int>(entry & kPointsMask); }
bool exactIn(std::uint64_t entry) { return (entry >> kExactShift & 1) != 0; }

std::uint64_t load(const std::uint64_t& word)
{
    return __atomic_load_n(&word, __ATOMIC_RELAXED);
}

void save(std::uint64_t& word, std::uint64_t value)
{
    __atomic_store_n(&word, value, __ATOMIC_RELAXED);
}

#if defined(__EMSCRIPTEN__)
// WebAssembly memory past the heap's end was never written, so it is zero
// already. Cleared again, every page of the table would be brought in before
// the search starts, one after another (a second, on a busy machine),
// where natively the search's threads bring in only the pages they touch,
// side by side. The memory is not given back: the next table takes it, and
// clears it, as a bulk fill rather than the library's loop.
struct SpareTable {
    std::mutex mutex;
    void* memory = nullptr;
    std::size_t bytes = 0;
};

SpareTable& spareTable()
{
    static SpareTable spare;
    return spare;
}

// Zeroed memory for `bytes`, which becomes the size of the block it is part of.
void* untouchedMemory(std::size_t& bytes)
{
    SpareTable& spare = spareTable();
    {
        const std::lock_guard lock(spare.mutex);
        if (spare.memory != nullptr && spare.bytes >= bytes) {
            void* memory = std::exchange(spare.memory, nullptr);
            std::memset(memory, 0, bytes);
            bytes = spare.bytes;
            return memory;
        }
    }
    constexpr std::size_t kLine = 64;
    void* end = sbrk(static_cast<std::intptr_t>(bytes + kLine));
    if (end == reinterpret_cast<void*>(-1))
        throw std::bad_alloc();
    const auto address = reinterpret_cast<std::uintptr_t>(end);
    return reinterpret_cast<void*>((address + kLine - 1) / kLine * kLine);
}

// Only the largest spare is kept: a page's worker makes one table or two.
void keepForNextTable(void* memory, std::size_t bytes)
{
    SpareTable& spare = spareTable();
    const std::lock_guard lock(spare.mutex);
    if (spare.memory == nullptr || spare.bytes < bytes) {
        spare.memory = memory;
        spare.bytes = bytes;
    }
}
#endif

} // namespace

TranspositionTable::TranspositionTable(std::size_t megabytes)
{
    // bucketFor scales the key's high 32 bits, so more buckets would go unused.
    const std::uint64_t most = std::min<std::uint64_t>(std::uint64_t{1} << 32, std::numeric_limits<std::size_t>::max()
                                                                                   / (kBucketSize * sizeof(std::uint64_t)));
    const auto buckets = static_cast<std::size_t>(std::clamp<std::uint64_t>(
        std::uint64_t{megabytes} * 1024 * 1024 / (kBucketSize * sizeof(std::uint64_t)), 1, most));
    const std::size_t bytes = buckets * kBucketSize * sizeof(std::uint64_t);
    // Zeroed pages straight from the system, page-aligned so no bucket spans two
    // cache lines; large pages where the system has them, since each probe
    // lands on a page of its own and small ones would miss the TLB nearly
    // every time.
    std::size_t held = bytes;
#if defined(__EMSCRIPTEN__)
    void* memory = untouchedMemory(held);
#elif defined(_WIN32)
    void* memory = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr)
        throw std::bad_alloc();
#else
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    (void)madvise(memory, bytes, MADV_HUGEPAGE);
#endif
    entries_ = static_cast<std::uint64_t*>(memory);
    bytes_ = held;
    buckets_ = buckets;
}

TranspositionTable::~TranspositionTable()
{
#if defined(__EMSCRIPTEN__)
    keepForNextTable(entries_, bytes_);
#elif defined(_WIN32)
    VirtualFree(entries_, 0, MEM_RELEASE);
#else
    munmap(entries_, bytes_);
#endif
}

bool TranspositionTable::find(std::uint64_t position, int movesLeft, Known& known) const
{
    const std::uint64_t k = key(position, movesLeft);
    const std::uint64_t* bucket = bucketFor(k);
    for (std::size_t i = 0; i < kBucketSize; ++i) {
        const std::uint64_t entry = load(bucket[i]);
        if (entry != 0 && (entry & kCheckMask) == check(k) && movesIn(entry) == movesLeft) {
            known.points = pointsIn(entry);
            known.exact = exactIn(entry);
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
    if (movesLeft < 1 || movesLeft > kMostMoves || known.points < 0
        || static_cast<std::uint64_t>(known.points) > kPointsMask)
        return; // cannot be told apart from another entry: better not kept
    const std::uint64_t k = key(position, movesLeft);
    const std::uint64_t entry = check(k) | static_cast<std::uint64_t>(movesLeft) << kMovesShift
                                | static_cast<std::uint64_t>(known.exact ? 1 : 0) << kExactShift
                                | static_cast<std::uint64_t>(known.points);
    assert(entry != 0 && movesIn(entry) == movesLeft && pointsIn(entry) == known.points && exactIn(entry) == known.exact);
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

#include "solver.h"

#include "beam.h"
#include "bound.h"
#include "jump_caps.h"
#include "priced_caps.h"
#include "search_thread.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <unordered_map>

namespace brammelot::solve {
namespace {

// The start's priced caps carried to a share along its prefix.
PricedCapsBound carriedTo(const PricedCaps& startCaps, Board board, const std::vector<BoardJump>& prefix, int moves)
{
    PricedCapsBound bound(startCaps, SquareSet{}, moves);
    for (const BoardJump& jump : prefix) {
        bound = bound.after(board, jump);
        board.play(jump);
    }
    return bound;
}

// What a share's caps allow once worked out again there, one move on: a
// first ceiling for the proof that falls share by share as the shares are
// settled, and the order they are taken in. About as cheap as the plain caps.
int shareBound(const Board& board, int moves, BoundKind kind, const std::optional<PricedCapsBound>& carried)
{
    const int bound = staticBound(board, moves, kind);
    if (!carried || moves < 2)
        return bound;
    const PricedCaps caps(board, *carried);
    const PricedCapsBound priced(caps, SquareSet{}, moves);
    JumpList jumps;
    board.legalJumps(jumps);
    int oneMoveOn = 0;
    for (const BoardJump& jump : jumps)
        oneMoveOn = std::max(oneMoveOn, jump.points + priced.afterJump(board, jump, 0));
    return std::min({bound, priced.here(), oneMoveOn});
}

// A share of the search: every line that starts with `prefix`.
struct WorkItem {
    Board board;
    std::vector<BoardJump> prefix;
    int scored = 0;
    int bound = 0; // scored plus a bound on what follows
    std::atomic<int> result{-1}; // a proven bound once searched
};

// The positions a couple of moves in, each once (the best-scoring way to it),
// most promising first, so the threads share the work in small pieces.
std::vector<std::unique_ptr<WorkItem>> splitWork(const Board& start, int moves, BoundKind kind)
{
    const int depth = std::min(2, moves - 1);
    const auto hashOf = [](const Board& board) { return board.hash(); };
    std::unordered_map<Board, std::unique_ptr<WorkItem>, decltype(hashOf)> found(4096, hashOf);
    const auto keep = [&](const Board& board, const std::vector<BoardJump>& prefix, int scored) {
        auto& item = found[board];
        if (item && item->scored >= scored)
            return;
        item = std::make_unique<WorkItem>();
        item->board = board;
        item->prefix = prefix;
        item->scored = scored;
    };
    std::vector<BoardJump> prefix;
    const auto expand = [&](auto& self, const Board& board, int scored) -> void {
        JumpList jumps;
        board.legalJumps(jumps);
        if (static_cast<int>(prefix.size()) == depth || jumps.size == 0) {
            keep(board, prefix, scored);
            return;
        }
        for (const BoardJump& jump : jumps) {
            Board next = board;
            next.play(jump);
            prefix.push_back(jump);
            self(self, next, scored + jump.points);
            prefix.pop_back();
        }
    };
    expand(expand, start, 0);
    std::optional<PricedCaps> startCaps;
    if (kind == BoundKind::pricedCaps && moves >= 2)
        startCaps.emplace(start, moves);
    std::vector<std::unique_ptr<WorkItem>> items;
    for (auto& entry : found) {
        WorkItem& item = *entry.second;
        const int left = moves - static_cast<int>(item.prefix.size());
        std::optional<PricedCapsBound> carried;
        if (startCaps)
            carried = carriedTo(*startCaps, start, item.prefix, moves);
        item.bound = item.scored + shareBound(item.board, left, kind, carried);
        items.push_back(std::move(entry.second));
    }
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a->bound != b->bound ? a->bound > b->bound : a->scored > b->scored;
    });
    return items;
}

class Search {
public:
    Search(const Board& start, const SolveSettings& settings, TranspositionTable& table)
        : start_(start), settings_(settings), shared_(table)
    {
    }

    Answer run(const std::function<void(const SolveStatus&)>& onStatus);

private:
    void work();
    // False when the search was stopped before the share was settled.
    bool searchItem(SearchThread& thread, WorkItem& item);
    [[nodiscard]] SolveStatus status() const;
    [[nodiscard]] int provenBound() const;
    [[nodiscard]] bool outOfTime() const;

    const Board start_;
    const SolveSettings settings_;
    SharedSearch shared_;
    std::vector<std::unique_ptr<WorkItem>> items_;
    std::atomic<std::size_t> next_{0};
};

void Search::work()
{
    SearchThread thread(shared_, settings_.bound, settings_.pricedFrom);
    for (std::size_t i = next_++; i < items_.size() && searchItem(thread, *items_[i]); i = next_++) {
    }
}

bool Search::searchItem(SearchThread& thread, WorkItem& item)
{
    if (item.bound <= shared_.best()) {
        item.result.store(item.bound);
        return true;
    }
    const int moves = settings_.moves - static_cast<int>(item.prefix.size());
    const int after = thread.search(item.board, moves, item.prefix, item.scored);
    if (thread.aborted())
        return false;
    item.result.store(item.scored + after);
    return true;
}

int Search::provenBound() const
{
    if (settings_.ceiling >= 0 && shared_.best() >= settings_.ceiling)
        return shared_.best();
    int bound = shared_.best();
    for (const auto& item : items_) {
        const int result = item->result.load();
        bound = std::max(bound, result >= 0 ? result : item->bound);
    }
    return bound;
}

SolveStatus Search::status() const
{
    const auto settled = std::count_if(items_.begin(), items_.end(), [](const auto& item) { return item->result.load() >= 0; });
    return {shared_.seconds(), shared_.nodes.load(), shared_.best(), provenBound(), static_cast<std::size_t>(settled),
            items_.size(), shared_.bestLine()};
}

bool Search::outOfTime() const
{
    return (settings_.timeLimit > 0 && shared_.seconds() >= settings_.timeLimit)
           || (settings_.interrupt != nullptr && settings_.interrupt->load());
}

Answer Search::run(const std::function<void(const SolveStatus&)>& onStatus)
{
    for (const int width : settings_.beamWidths) {
        if (outOfTime())
            break;
        const Line beam = beamSearch(start_, settings_.moves, width);
        shared_.offer(beam.jumps, beam.score);
    }
    items_ = splitWork(start_, settings_.moves, settings_.bound);
    if (outOfTime() || (settings_.ceiling >= 0 && shared_.best() >= settings_.ceiling))
        shared_.stop.store(true);

    const auto finished = [this] {
        if (settings_.ceiling >= 0 && shared_.best() >= settings_.ceiling)
            return true;
        return std::all_of(items_.begin(), items_.end(), [](const auto& item) { return item->result.load() >= 0; });
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // WebAssembly without threads: the calling thread searches the shares
    // itself and reports between them.
    SearchThread thread(shared_, settings_.bound, settings_.pricedFrom);
    for (std::size_t i = next_++; i < items_.size() && !finished() && !shared_.stop.load(); i = next_++) {
        if (!searchItem(thread, *items_[i]))
            break;
        if (outOfTime())
            shared_.stop.store(true);
        if (onStatus)
            onStatus(status());
    }
#else
    // Joined by hand: emscripten's library has no std::jthread.
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, settings_.threads); ++t)
        threads.emplace_back([this] { work(); });
    // Short naps first, so small searches are not kept waiting.
    for (int nap = 1; !finished() && !shared_.stop.load(); nap = std::min(nap * 2, 20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(nap));
        if (outOfTime())
            shared_.stop.store(true);
        if (onStatus)
            onStatus(status());
    }
    shared_.stop.store(true); // only workers still busy at a ceiling or a stop see it
    for (std::thread& thread : threads)
        thread.join();
#endif

    Answer answer;
    answer.line = shared_.bestLine();
    answer.bound = provenBound();
    answer.proven = answer.bound == answer.line.score;
    answer.nodes = shared_.nodes.load();
    answer.seconds = shared_.seconds();
    return answer;
}

} // namespace

int staticBound(const Board& board, int moves, BoundKind kind)
{
    const int stones = stoneCountBound(board, moves);
    return kind != BoundKind::stoneCount ? std::min(stones, JumpCaps(board).bound(0, moves)) : stones;
}

std::size_t tableMegabytesFor(int moves)
{
    // Short horizons meet few positions, and every entry stored touches a
    // page: ten moves proved a tenth faster in 64 MB than in 256 MB, for
    // 0.04% more positions, natively and in WebAssembly alike.
    return moves >= 6 ? 64 : 8;
}

Answer Solver::solve(const Board& start, const SolveSettings& settings,
                     const std::function<void(const SolveStatus&)>& onStatus)
{
    Search search(start, settings, table_);
    return search.run(onStatus);
}

Answer solve(const Board& start, const SolveSettings& settings,
             const std::function<void(const SolveStatus&)>& onStatus)
{
    Solver solver(settings.tableMegabytes);
    return solver.solve(start, settings, onStatus);
}

} // namespace brammelot::solve

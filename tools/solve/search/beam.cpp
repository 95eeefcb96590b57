/*
 * Searches move by move, keeping a limited number of positions per layer. Each layer is built from
 * the one before: list the jumps, drop repeated positions, keep the best scores and only then make
 * the boards. Entries remember their parent's index, so the earlier layers stay in memory until
 * lineTo has walked back through them.
 */
#include "beam.h"

#include <algorithm>
#include <unordered_set>

namespace brammelot::solve {
namespace {

struct Entry {
    Board board;
    int score = 0;
    int parent = -1; // index in the previous layer
    BoardJump jump;
};

Line lineTo(const std::vector<std::vector<Entry>>& layers, std::size_t depth, int index)
{
    Line line;
    line.score = layers[depth][static_cast<std::size_t>(index)].score;
    // Stops before layer 0, whose entry is the start and has no jump. The jumps are gathered last
    // to first, hence the reversal.
    for (std::size_t d = depth; d > 0; --d) {
        const Entry& e = layers[d][static_cast<std::size_t>(index)];
        line.jumps.push_back(e.jump);
        index = e.parent;
    }
    std::reverse(line.jumps.begin(), line.jumps.end());
    return line;
}

} // namespace

Line beamSearch(const Board& start, int moves, int width)
{
    // A child is weighed by its parent, its jump and its hash; only the ones
    // kept are made into boards.
    struct Candidate {
        int parent = 0;
        BoardJump jump;
        int score = 0;
    };
    std::vector<std::vector<Entry>> layers{{Entry{start, 0, -1, {}}}};
    std::size_t bestDepth = 0;
    JumpList jumps;
    std::vector<Candidate> next;
    std::unordered_set<std::uint64_t> seen;
    for (int move = 0; move < moves; ++move) {
        next.clear();
        seen.clear();
        // This reference is good only until the push_back below, which may move the layers.
        const auto& layer = layers.back();
        for (std::size_t i = 0; i < layer.size(); ++i) {
            layer[i].board.legalJumps(jumps);
            for (const BoardJump& jump : jumps) {
                // Dropping a repeat loses no points. A jump scores exactly the stones it removes,
                // so the same position after the same start always has the same score.
                if (seen.insert(layer[i].board.hashAfter(jump)).second)
                    next.push_back({static_cast<int>(i), jump, layer[i].score + jump.points});
            }
        }
        if (next.empty())
            break;
        const auto better = [](const Candidate& a, const Candidate& b) { return a.score > b.score; };
        // `width` must be at least 1, or the new layer would be empty and front() would have
        // nothing to read.
        const std::size_t keep = std::min(next.size(), static_cast<std::size_t>(width));
        // Only the first `keep` are sorted, best first, so a layer's front is its highest score.
        std::partial_sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), next.end(), better);
        std::vector<Entry> kept;
        kept.reserve(keep);
        for (std::size_t k = 0; k < keep; ++k) {
            const Candidate& c = next[k];
            kept.push_back({layer[static_cast<std::size_t>(c.parent)].board, c.score, c.parent, c.jump});
            kept.back().board.play(c.jump);
        }
        layers.push_back(std::move(kept));
        // A later layer can score less, when the leader had no jump left and only weaker positions
        // went on. So the best depth is tracked, and the line may be shorter than `moves`.
        if (layers.back().front().score > layers[bestDepth].front().score)
            bestDepth = layers.size() - 1;
    }
    return lineTo(layers, bestDepth, 0);
}

} // namespace brammelot::solve

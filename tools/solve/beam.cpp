/*
 * Builds a high-scoring line move by move, keeping at most `width` boards per layer, so a better
 * line can be lost when its early boards are cut. Earlier layers stay in memory because parent
 * indices lead back through them to the start.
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
    // Layer 0 is the start, which no jump led to, so the walk stops before it.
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
    std::vector<std::vector<Entry>> layers{{Entry{start, 0, -1, {}}}};
    std::size_t bestDepth = 0;
    JumpList jumps;
    for (int move = 0; move < moves; ++move) {
        std::vector<Entry> next;
        std::unordered_set<std::uint64_t> seen;
        const auto& layer = layers.back();
        for (std::size_t i = 0; i < layer.size(); ++i) {
            layer[i].board.legalJumps(jumps);
            for (const BoardJump& jump : jumps) {
                Entry child{layer[i].board, layer[i].score + jump.points, static_cast<int>(i), jump};
                child.board.play(jump);
                if (seen.insert(child.board.hash()).second)
                    next.push_back(child);
            }
        }
        if (next.empty())
            break;
        const auto better = [](const Entry& a, const Entry& b) { return a.score > b.score; };
        const std::size_t keep = std::min(next.size(), static_cast<std::size_t>(width));
        // Sort and cut before storing: the next layer's parent indices refer to this final order,
        // and index 0 must be the best entry.
        std::partial_sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(keep), next.end(), better);
        next.resize(keep);
        layers.push_back(std::move(next));
        // Strictly greater, so a tie keeps the shorter line: front scores 0, 5, 5 leave bestDepth
        // at 1.
        if (layers.back().front().score > layers[bestDepth].front().score)
            bestDepth = layers.size() - 1;
    }
    return lineTo(layers, bestDepth, 0);
}

} // namespace brammelot::solve

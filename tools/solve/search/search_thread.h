#pragma once

#include "bound.h"
#include "jump_caps.h"
#include "priced_caps.h"
#include "shared_search.h"
#include "solver.h"

#include <array>
#include <optional>
#include <vector>

namespace brammelot::solve {

static_assert(SearchBound<JumpCapsBound> && SearchBound<PricedCapsBound>);

// One thread's depth-first branch-and-bound search.
class SearchThread {
public:
    // With priced caps, positions with at least `pricedFrom` moves left work them out.
    SearchThread(SharedSearch& shared, BoundKind bound, int pricedFrom)
        : shared_(shared), jumpCaps_(bound != BoundKind::stoneCount),
          pricedFrom_(bound == BoundKind::pricedCaps ? pricedFrom : 0)
    {
    }

    // An upper bound on the points `moves` more jumps score from `board`,
    // reached after `prefix` which scored `scored`; exact when it beats the
    // best line (which it then becomes). Not to be trusted if aborted().
    [[nodiscard]] int search(const Board& board, int moves, const std::vector<BoardJump>& prefix, int scored);
    [[nodiscard]] bool aborted() const { return aborted_; }
    // Hands the positions counted since the last call to the shared count.
    void flushNodes();

private:
    // The bounds asked where the search stands, each answering the same
    // questions (SearchBound); the search takes the least answer.
    struct Bounds {
        std::optional<StoneCountBound> stones;
        std::optional<JumpCapsBound> caps;
        std::optional<PricedCapsBound> priced;

        [[nodiscard]] int here() const;
        [[nodiscard]] int afterAnyJump() const;
        [[nodiscard]] int afterJump(const Board& board, const BoardJump& jump, int need) const;
        // What a child inherits after `jump`: the caps carried on; the stone
        // count it works out for itself.
        [[nodiscard]] Bounds after(const Board& board, const BoardJump& jump) const;
    };

    struct Child {
        BoardJump jump;
        int bound = 0;          // points of the jump plus a bound on what follows
        std::uint64_t hash = 0; // of the position it leads to, if it will be looked up
    };

    int visit(const Board& board, int moves, int scored, const BoardJump* previous, Bounds bounds, bool& exact);
    void freshenBounds(const Board& board, int moves, Bounds& bounds);
    bool settledByTable(const Child& child, int moves, int scored, int& reached, int& bounded);
    int lastJump(const Board& board, const JumpList& jumps, int scored, const BoardJump* previous, bool& exact);
    int listChildren(const Board& board, const JumpList& jumps, int moves, int need, const Bounds& bounds,
                     const BoardJump* previous, std::vector<Child>& children) const;

    SharedSearch& shared_;
    std::vector<BoardJump> path_;
    std::array<std::vector<Child>, 16> children_; // one list per moves left, reused
    std::array<JumpCaps, 16> caps_;               // worked out at a node, by its moves left
    std::array<PricedCaps, 16> pricedCaps_;       // the same
    std::uint64_t nodes_ = 0;
    bool aborted_ = false;
    const bool jumpCaps_;
    const int pricedFrom_; // 0: no priced caps
};

} // namespace brammelot::solve

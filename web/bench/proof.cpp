// The proof the page's Hint makes on a new game, alone: the best line of N
// moves from the start, on one thread, with the worker's table. Built both
// natively and for node from the same source and flags, so the two can be
// timed against each other as whole processes.
//   proof [MOVES]   (default 10) prints the best score, the nodes and the seconds
#include "board.h"
#include "move_log.h"
#include "solver.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    using namespace brammelot::solve;
    const int moves = argc > 1 ? std::atoi(argv[1]) : brammelot::kMovesPerGame;
    if (moves < 1 || moves > brammelot::kMovesPerGame) {
        std::fprintf(stderr, "usage: proof [MOVES], MOVES from 1 to %d\n", brammelot::kMovesPerGame);
        return 2;
    }
    SolveSettings settings;
    settings.moves = moves;
    settings.threads = 1;
    settings.tableMegabytes = tableMegabytesFor(moves);
    const Answer answer = solve(brammelot::Board::starting(), settings);
    std::printf("{\"moves\":%d,\"best\":%d,\"proven\":%s,\"nodes\":%llu,\"seconds\":%.3f}\n", moves, answer.line.score,
                answer.proven ? "true" : "false", static_cast<unsigned long long>(answer.nodes), answer.seconds);
    return answer.proven ? 0 : 1;
}

#include "solver.h"
#include <cstdio>
#include <cstdlib>
using namespace brammelot;
int main(int argc, char** argv)
{
    solve::SolveSettings s;
    s.moves = argc > 1 ? std::atoi(argv[1]) : 6;
    s.threads = 2;
    s.timeLimit = argc > 2 ? std::atof(argv[2]) : 30;
    const auto a = solve::solve(Board::starting(), s);
    std::printf("moves %d best %d bound %d proven %d nodes %llu t %.2f tbest %.2f\n", s.moves, a.line.score, a.bound,
                a.proven, static_cast<unsigned long long>(a.nodes), a.seconds, a.secondsToBest);
}

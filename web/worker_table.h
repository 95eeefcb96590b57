#pragma once

#include "solver.h"

#include <algorithm>
#include <cstddef>

namespace brammelot::web {

// The worker's table for a proof of `moves`: the command line's, but never
// above 64 MB. In WebAssembly a quarter of the 256 MB proved ten moves about
// a tenth faster for 0.04% more positions, and a phone spares the memory.
[[nodiscard]] inline std::size_t workerTableMegabytes(int moves)
{
    return std::min<std::size_t>(solve::tableMegabytesFor(moves), 64);
}

} // namespace brammelot::web

// libFuzzer target: any bytes through the reader and the replay.
#include "result_replay.h"
#include "result_format.h"
#include "result_reader.h"
#include "verdict.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace brammelot;

namespace {

// A fault with nothing to say, or on a line the file does not have, is a fault of the checker.
void expectSound(const ResultFault& fault, std::string_view bytes)
{
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + 1;
    if (fault.reason.empty() || fault.line < 0 || fault.line > lines)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)scoreInFileName(bytes);

    const ResultRead read = readResultText(bytes);
    if (read.fault) {
        expectSound(*read.fault, bytes);
        return 0;
    }
    // Whatever the reader accepts, the format writes back byte for byte.
    MoveRows rows{};
    if (read.moves.size() > rows.size())
        std::abort();
    std::copy(read.moves.begin(), read.moves.end(), rows.begin());
    if (resultFileText(rows) != bytes)
        std::abort();

    const Replay replay = replayMoves(read.moves);
    if (replay.fault) {
        expectSound(*replay.fault, bytes);
        return 0;
    }
    // A genuine game checks out under the name its own score gives, and under no other.
    if (!checkResult(resultFileName({}, replay.score), bytes).valid)
        std::abort();
    if (checkResult(resultFileName({}, replay.score + "0"), bytes).valid)
        std::abort();
    return 0;
}

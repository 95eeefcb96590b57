// libFuzzer target: any text as the moves of a link. The page's session and
// the analysis layer, through which the other front ends read move texts,
// accept the same texts and make the same moves; a refusal is short.
#include "fuzz_expect.h"
#include "names.h"
#include "session.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace brammelot;
using fuzzing::expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    web::Session page;
    const auto refused = page.playMoves(text);
    const analysis::TextMoves read = analysis::playMoveText(text);
    expect(refused.has_value() == read.refusal.has_value(), "the page and the analysis accept the same texts");
    // Past the core's cap a text is refused whole; below it both keep the moves before a fault.
    const bool tooLong = text.size() > web::kLongestMovesText;
    const std::string made = tooLong ? std::string{} : analysis::moveText(read.jumps);
    expect(page.movesText() == made, "the page and the analysis make the same moves");
    if (refused) {
        fuzzing::expectRefusal(*refused);
        fuzzing::expectRefusal(*read.refusal);
        return 0;
    }
    // An accepted text played again from the moves made is the same game.
    web::Session again;
    expect(!again.playMoves(page.movesText()).has_value(), "the moves made play again");
    expect(again.game().score() == page.game().score(), "played again, the same score");
    return 0;
}

/*
 * Judges a result file in three steps, form, replay and name, where the first step that fails
 * writes the reason and returns with `valid` still false.
 */
#include "verdict.h"

#include "result_format.h"
#include "result_reader.h"

namespace brammelot {

Verdict checkResult(std::string_view fileName, std::string_view bytes,
                    const std::function<void(const ReplayedMove&)>& made)
{
    Verdict verdict;
    verdict.nameScore = scoreInFileName(fileName);

    const ResultRead read = readResultText(bytes);
    if (read.fault) {
        verdict.reason = describeFault(*read.fault);
        return verdict;
    }
    const Replay replay = replayMoves(read.moves, made);
    if (replay.fault) {
        verdict.reason = describeFault(*replay.fault);
        return verdict;
    }
    verdict.score = replay.score;
    // The name is rebuilt and compared as text, so bm025.txt fails for a score of 25; a name
    // without a score skips this check.
    if (verdict.nameScore && resultFileName({}, verdict.score) != fileName) {
        verdict.reason = "the name says " + *verdict.nameScore + " but the moves score " + verdict.score;
        return verdict;
    }
    verdict.valid = true;
    verdict.moves = read.moves;
    return verdict;
}

} // namespace brammelot

/*
 * Words the judgement of one tried move, as text or as JSON. The text gives the move's score and
 * verdict, then the totals, and adds a better move or the note on unproven figures only where the
 * judgement calls for them.
 */
#include "try_report.h"

#include "figures.h"
#include "json_text.h"
#include "names.h"
#include "number_text.h"

namespace brammelot::solve {

std::string tryText(const std::string& file, int played, const analysis::Judgement& judgement)
{
    const std::string move = analysis::jumpName(judgement.tried);
    std::string text = file + ", after " + numberText(played) + (played == 1 ? " move" : " moves") + " ("
                       + numberText(judgement.movesLeft) + " left): " + move + " scores "
                       + numberText(judgement.tried.points) + " and " + analysis::judgementText(judgement) + "\n";
    text += "best total from there " + analysis::rangeText(judgement.best) + ", after " + move + " "
            + analysis::rangeText(judgement.after) + " more\n";
    // The best line is shown only along with a better move.
    if (const auto better = judgement.betterMove())
        text += "better move: " + analysis::jumpName(*better) + "; best line " + analysis::lineText(judgement.bestLine.jumps)
                + "\n";
    if (!judgement.proven())
        text += "not proven: 88\u201394 says a line scoring 88 was found and none scores more than 94\n";
    return text;
}

std::string tryJson(const std::string& file, int played, const analysis::Judgement& judgement, double seconds)
{
    cli::Json json{{"file", file}, {"moves_played", played}};
    json.update(analysis::judgementJson(judgement));
    // Set after the judgement's keys are merged in, and not rounded, unlike the seconds in
    // reportJson.
    json["seconds"] = seconds;
    return cli::jsonText(json);
}

} // namespace brammelot::solve

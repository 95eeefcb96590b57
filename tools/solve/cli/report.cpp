/*
 * Writes one Report either as lines of text for a reader or as JSON. Both walk the same moves, but
 * the text shows the bound only when the score is not proven optimal, while the JSON has it in
 * every case.
 */
#include "report.h"

#include "json_text.h"
#include "number_text.h"

#include <cmath>
#include <cstdio>

namespace brammelot::solve {
namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

std::string reportText(const Report& report)
{
    std::string text = "score: " + std::to_string(report.score);
    text += report.optimal ? " (optimal)\n"
                           : " (not proven optimal; no line scores more than " + std::to_string(report.bound)
                                 + ")\n";
    text += "moves:\n";
    for (const LoggedMove& move : report.line)
        text += "  " + move.from + "-" + move.to + " " + move.points + "\n";
    text += "time: " + fixed(report.seconds, 2) + " s\n";
    text += "nodes: " + std::to_string(report.nodes) + "\n";
    // Without a saved file the text has no such line, whereas the JSON keeps its "saved" key.
    if (report.savedFile)
        text += "saved: " + *report.savedFile + "\n";
    return text;
}

std::string reportJson(const Report& report)
{
    // The log holds points as text; numberValue turns them back for the JSON.
    cli::Json line = cli::Json::array();
    for (const LoggedMove& move : report.line)
        line.push_back({{"from", move.from}, {"to", move.to}, {"points", numberValue(move.points)}});
    // Seconds are rounded to thousandths: 1.23456 becomes 1234.56, then 1235, then 1.235.
    return cli::jsonText({{"moves", report.moves},
                          {"score", report.score},
                          {"optimal", report.optimal},
                          {"upper_bound", report.bound},
                          {"line", line},
                          {"seconds", std::round(report.seconds * 1000) / 1000},
                          {"nodes", report.nodes},
                          {"saved", report.savedFile ? cli::Json(*report.savedFile) : cli::Json()}});
}

} // namespace brammelot::solve

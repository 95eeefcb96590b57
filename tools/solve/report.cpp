/*
 * Formats a finished Report as plain lines for a reader or as one JSON object for a program. Both
 * list the moves in order and name the saved file only when there is one. The text gives the upper
 * bound only when the score isn't proven optimal, while the JSON always carries it.
 */
#include "report.h"

#include <cstdio>

namespace brammelot::solve {
namespace {

std::string fixed(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative where char is
            // signed, and would be escaped as control characters.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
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
    if (report.savedFile)
        text += "saved: " + *report.savedFile + "\n";
    return text;
}

std::string reportJson(const Report& report)
{
    std::string json = "{\"moves\": " + std::to_string(report.moves);
    json += ", \"score\": " + std::to_string(report.score);
    json += ", \"optimal\": " + std::string(report.optimal ? "true" : "false");
    json += ", \"upper_bound\": " + std::to_string(report.bound);
    json += ", \"line\": [";
    for (std::size_t i = 0; i < report.line.size(); ++i) {
        const LoggedMove& move = report.line[i];
        // The points go in unquoted as a JSON number, so move.points must hold plain number text.
        json += (i ? ", " : "") + std::string("{\"from\": ") + jsonString(move.from) + ", \"to\": "
                + jsonString(move.to) + ", \"points\": " + move.points + "}";
    }
    json += "], \"seconds\": " + fixed(report.seconds, 3);
    json += ", \"nodes\": " + std::to_string(report.nodes);
    if (report.savedFile)
        json += ", \"saved\": " + jsonString(*report.savedFile);
    return json + "}\n";
}

} // namespace brammelot::solve

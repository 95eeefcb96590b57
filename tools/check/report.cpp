/*
 * Writes a finished CheckRun as text or as hand-built JSON. printText goes through the verdicts
 * and then the rankings; printJson writes the same data piece by piece, with jsonArray setting the
 * brackets and commas of the outer lists and a callback writing each element. Every string value
 * must pass through jsonString, which adds the quotes and escapes, and text output sends paths
 * through printable() instead. Both end by listing unreadable paths on the error stream.
 */
#include "report.h"

#include "json_text.h"
#include "number_text.h"

#include <cstdio>

namespace brammelot {
namespace {

constexpr const char* kNoScoreInName = "the name carries no score";

// A file name may hold anything, a line break included; the verdict must stay one line.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed, and would
        // be escaped along with the control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Holds the four characters of an escape such as \x0A and the closing null, with room
            // to spare.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

void printUnreadable(const CheckRun& run, std::ostream& err)
{
    for (const UnreadablePath& path : run.unreadable)
        err << "brammelot-check: " << printable(path.path) << ": " << path.reason << '\n';
}

void printVerdict(const CheckedFile& file, std::ostream& out)
{
    const Verdict& v = file.verdict;
    if (v.valid)
        out << "OK " << v.score << ' ' << printable(file.path);
    else
        out << "INVALID " << printable(file.path) << ": " << v.reason;
    // Stands outside the branch above, so it can follow either verdict.
    if (!v.nameScore)
        out << " (" << kNoScoreInName << ')';
    out << '\n';
}

void jsonVerdict(const CheckedFile& file, std::ostream& out)
{
    const Verdict& v = file.verdict;
    // The keys differ by file: score is left out when empty and reason when the file is valid,
    // while nameScore is always there, null if the name has none.
    out << "{\"path\":" << jsonString(file.path) << ",\"valid\":" << (v.valid ? "true" : "false");
    if (!v.score.empty())
        out << ",\"score\":" << numberValue(v.score);
    // Written as a string, so a name with more digits than a number type can hold keeps them all.
    if (v.nameScore)
        out << ",\"nameScore\":" << jsonString(*v.nameScore);
    else
        out << ",\"nameScore\":null";
    if (!v.valid)
        out << ",\"reason\":" << jsonString(v.reason);
    out << '}';
}

// Puts each element on a line of its own, with the comma before every one but the first; an empty
// list comes out as []. The callback writes the element alone, without separators.
template <class Items, class Write>
void jsonArray(const Items& items, std::ostream& out, Write&& write)
{
    out << '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        out << (i == 0 ? "\n  " : ",\n  ");
        write(items[i]);
    }
    out << ']';
}

} // namespace

void printText(const CheckRun& run, std::ostream& out, std::ostream& err)
{
    for (const CheckedFile& file : run.files)
        printVerdict(file, out);
    for (const Ranking& ranking : run.rankings) {
        out << "\nRanking of " << printable(ranking.folder) << ":";
        if (ranking.files.empty())
            out << " no valid result files";
        out << '\n';
        // Computed once per ranking and read by the same index as its files, so tied files show
        // the same number.
        const std::vector<int> place = places(ranking);
        for (std::size_t i = 0; i < ranking.files.size(); ++i) {
            const CheckedFile& file = ranking.files[i];
            out << "  " << place[i] << ". " << file.verdict.score << ' ' << printable(file.path) << '\n';
        }
    }
    printUnreadable(run, err);
}

void printJson(const CheckRun& run, std::ostream& out, std::ostream& err)
{
    // The braces, keys and commas between the three lists are literal text here, so a new key
    // needs its own leading comma.
    out << "{\"files\":";
    jsonArray(run.files, out, [&out](const CheckedFile& file) { jsonVerdict(file, out); });
    out << ",\n\"rankings\":";
    jsonArray(run.rankings, out, [&out](const Ranking& ranking) {
        out << "{\"folder\":" << jsonString(ranking.folder) << ",\"ranking\":[";
        const std::vector<int> place = places(ranking);
        for (std::size_t i = 0; i < ranking.files.size(); ++i) {
            const CheckedFile& file = ranking.files[i];
            // This inner list sets its own commas and stays on one line, unlike those jsonArray
            // writes.
            out << (i == 0 ? "" : ",") << "{\"place\":" << place[i] << ",\"score\":"
                << numberValue(file.verdict.score) << ",\"path\":" << jsonString(file.path) << '}';
        }
        out << "]}";
    });
    out << ",\n\"unreadable\":";
    jsonArray(run.unreadable, out, [&out](const UnreadablePath& path) {
        out << "{\"path\":" << jsonString(path.path) << ",\"reason\":" << jsonString(path.reason) << '}';
    });
    out << "}\n";
    // Repeats on the error stream what the object already holds, after the object is closed.
    printUnreadable(run, err);
}

} // namespace brammelot

/*
 * Turns a finished CheckRun into output, either lines of text or one JSON object. Both forms walk
 * the same three lists, files, rankings and unreadable paths, and take the places of a ranking
 * from places(). Verdicts go to the output stream and unreadable paths to the error stream in both
 * forms, so the JSON form reports those paths twice. Text output passes paths through printable(),
 * while the JSON values take them as they are.
 */
#include "check_report.h"

#include "json_text.h"
#include "number_text.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace brammelot::check {
namespace {

constexpr const char* kNoScoreInName = "the name carries no score";

// A file name may hold anything, a line break included; the verdict must stay one line.
std::string printable(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte of 0x80 or more could turn negative
        // and be escaped as a control character. As it is, a line feed becomes \x0A and UTF-8
        // bytes pass through.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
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
    // Asked apart from validity, so the remark can follow an OK line as well as an INVALID one.
    if (!v.nameScore)
        out << " (" << kNoScoreInName << ')';
    out << '\n';
}

// The digits of a name are a number however many there are; past what 64 bits
// hold they can only be told approximately.
cli::Json claimedScore(const std::string& digits)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests matter: no overflow, and every character consumed. 18446744073709551615 still
    // fits and stays exact; one more is out of range and falls through to the double below.
    if (error == std::errc() && end == digits.data() + digits.size())
        return value;
    return std::strtod(digits.c_str(), nullptr);
}

cli::Json jsonVerdict(const CheckedFile& file)
{
    const Verdict& v = file.verdict;
    // Every key is present for each file, and null stands for a score, name score or reason that
    // doesn't apply, so readers needn't test for missing keys.
    return {{"path", file.path},
            {"valid", v.valid},
            {"score", v.score.empty() ? cli::Json() : cli::Json(numberValue(v.score))},
            {"name_score", v.nameScore ? claimedScore(*v.nameScore) : cli::Json()},
            {"reason", v.valid ? cli::Json() : cli::Json(v.reason)}};
}

cli::Json jsonRanking(const Ranking& ranking)
{
    cli::Json files = cli::Json::array();
    // places() answers one entry per ranked file in the same order, so index i fits both lists.
    const std::vector<int> place = places(ranking);
    for (std::size_t i = 0; i < ranking.files.size(); ++i) {
        const CheckedFile& file = ranking.files[i];
        files.push_back({{"place", place[i]}, {"score", numberValue(file.verdict.score)}, {"path", file.path}});
    }
    return {{"folder", ranking.folder}, {"ranking", files}};
}

} // namespace

void printText(const CheckRun& run, std::ostream& out, std::ostream& err)
{
    for (const CheckedFile& file : run.files)
        printVerdict(file, out);
    // Set from the verdicts printed above: with none, the first ranking starts at the top of the
    // output without a blank line.
    bool printedBefore = !run.files.empty();
    for (const Ranking& ranking : run.rankings) {
        // A blank line between parts, none before the first.
        if (printedBefore)
            out << '\n';
        printedBefore = true;
        out << "Ranking of " << printable(ranking.folder) << ":";
        if (ranking.files.empty())
            out << " no valid result files";
        out << '\n';
        const std::vector<int> place = places(ranking);
        for (std::size_t i = 0; i < ranking.files.size(); ++i) {
            const CheckedFile& file = ranking.files[i];
            out << "  " << place[i] << ". " << file.verdict.score << ' ' << printable(file.path) << '\n';
        }
    }
    // Last, after the verdicts and rankings have been put on the other stream.
    printUnreadable(run, err);
}

void printJson(const CheckRun& run, std::ostream& out, std::ostream& err)
{
    cli::Json files = cli::Json::array();
    for (const CheckedFile& file : run.files)
        files.push_back(jsonVerdict(file));
    cli::Json rankings = cli::Json::array();
    for (const Ranking& ranking : run.rankings)
        rankings.push_back(jsonRanking(ranking));
    cli::Json unreadable = cli::Json::array();
    for (const UnreadablePath& path : run.unreadable)
        unreadable.push_back({{"path", path.path}, {"reason", path.reason}});
    out << cli::jsonText({{"files", files}, {"rankings", rankings}, {"unreadable", unreadable}});
    printUnreadable(run, err);
}

} // namespace brammelot::check

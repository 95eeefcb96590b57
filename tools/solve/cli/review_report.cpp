#include "review_report.h"

#include "field.h"
#include "json_text.h"
#include "number_text.h"

#include <algorithm>

namespace brammelot::solve {
namespace {

constexpr const char* kDash = "\u2013";

std::string squareName(int index)
{
    const Square s = squareAt(index);
    return kColumnHeaders[static_cast<std::size_t>(s.col - 1)] + numberText(s.row);
}

// Characters on the screen: a multi-byte letter such as the dash is one.
std::size_t shownWidth(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string padLeft(const std::string& text, std::size_t width)
{
    return std::string(width - std::min(width, shownWidth(text)), ' ') + text;
}

std::string padRight(const std::string& text, std::size_t width)
{
    return text + std::string(width - std::min(width, shownWidth(text)), ' ');
}

std::string lineText(const Line& line)
{
    std::string text;
    for (const BoardJump& jump : line.jumps)
        text += (text.empty() ? "" : ", ") + jumpName(jump) + " " + numberText(jump.points);
    return text;
}

cli::Json lineJson(const Line& line)
{
    cli::Json jumps = cli::Json::array();
    for (const BoardJump& jump : line.jumps)
        jumps.push_back({{"from", squareName(jump.from)}, {"to", squareName(jump.to)}, {"points", jump.points}});
    return jumps;
}

// A figure itself only once proven; its range always.
cli::Json provenOrNull(const Range& range)
{
    return range.proven() ? cli::Json(range.low) : cli::Json();
}

std::string lostText(const Range& lost)
{
    return lost == Range{} ? "-" : rangeText(lost);
}

std::string countText(const Range& count, const char* one, const char* many)
{
    return rangeText(count) + " " + (count.high == 1 ? one : many);
}

} // namespace

std::string jumpName(const BoardJump& jump)
{
    return squareName(jump.from) + "-" + squareName(jump.to);
}

std::string rangeText(const Range& range)
{
    return range.proven() ? numberText(range.low) : numberText(range.low) + kDash + numberText(range.high);
}

std::string shareText(int score, const Range& optimum)
{
    // In tenths of a per cent: the least share rounded down, the most up.
    const auto tenths = [](long long numerator, long long denominator, bool up) {
        return denominator == 0 ? 1000 : (numerator * 1000 + (up ? denominator - 1 : 0)) / denominator;
    };
    const auto percent = [](long long t) { return std::to_string(t / 10) + "." + std::to_string(t % 10); };
    if (optimum.proven()) {
        const long long nearest = optimum.low == 0 ? 1000 : (score * 2000LL + optimum.low) / (2LL * optimum.low);
        return percent(nearest) + "%";
    }
    const long long least = tenths(score, optimum.high, false);
    const long long most = tenths(score, optimum.low, true);
    return least == most ? percent(least) + "%" : percent(least) + kDash + percent(most) + "%";
}

std::string reviewText(const std::string& file, const GameReview& review, bool lines)
{
    const std::size_t played = review.moves.size();
    std::string text = file + ": " + numberText(static_cast<int>(played)) + (played == 1 ? " move" : " moves")
                       + " played, " + numberText(review.score) + " points\n\n";
    text += "move  played  points  best before    lost  better move\n";
    for (std::size_t i = 0; i < played; ++i) {
        const ReviewedMove& m = review.moves[i];
        text += padLeft(numberText(static_cast<int>(i + 1)), 4) + "  " + padRight(jumpName(m.played), 6) + "  "
                + padLeft(numberText(m.played.points), 6) + "  " + padLeft(rangeText(m.bestBefore), 11) + "  "
                + padLeft(lostText(m.lost()), 6);
        // The moves that lost points stand out, with what would have kept them.
        if (const auto better = m.betterMove())
            text += "  < " + jumpName(*better) + " " + numberText(better->points);
        text += "\n";
        if (lines && !m.bestLine.jumps.empty())
            text += "      best line " + lineText(m.bestLine) + " (" + numberText(m.bestLine.score) + ")\n";
    }
    const Range lost = review.lost();
    text += "\nscore " + numberText(review.score) + ", best game " + rangeText(review.optimum) + ", lost "
            + rangeText(lost) + " (" + shareText(review.score, review.optimum) + " of the best game; "
            + countText(review.movesThatLost(), "move", "moves") + " lost points)\n";
    if (!review.finished) {
        text += "best way to finish: " + lineText(review.finish) + " (" + numberText(review.finish.score)
                + " more points"
                + (review.finishBest.proven() ? "" : ", no line more than " + numberText(review.finishBest.high))
                + ")\n";
    }
    if (!review.proven())
        text += std::string("not every figure is proven: 88") + kDash
                + "94 says a line scoring 88 was found and none scores more than 94\n";
    return text;
}

std::string reviewJson(const std::string& file, const GameReview& review)
{
    cli::Json moves = cli::Json::array();
    for (std::size_t i = 0; i < review.moves.size(); ++i) {
        const ReviewedMove& m = review.moves[i];
        const Range lost = m.lost();
        const auto better = m.betterMove();
        moves.push_back({{"move", i + 1},
                         {"played", jumpName(m.played)},
                         {"points", m.played.points},
                         {"best_before", provenOrNull(m.bestBefore)},
                         {"best_before_low", m.bestBefore.low},
                         {"best_before_high", m.bestBefore.high},
                         {"lost", provenOrNull(lost)},
                         {"lost_low", lost.low},
                         {"lost_high", lost.high},
                         {"best_move", better ? cli::Json(jumpName(*better)) : cli::Json()},
                         {"best_points", better ? cli::Json(better->points) : cli::Json()},
                         {"best_line", lineJson(m.bestLine)},
                         {"proven", m.bestBefore.proven() && m.bestAfter.proven()}});
    }
    const Range lost = review.lost();
    const Range movesThatLost = review.movesThatLost();
    const auto share = [&](int optimum) {
        return optimum == 0 ? cli::Json(1.0) : cli::Json(static_cast<double>(review.score) / optimum);
    };
    return cli::jsonText({{"file", file},
                          {"moves", moves},
                          {"summary",
                           {{"score", review.score},
                            {"optimum", provenOrNull(review.optimum)},
                            {"optimum_low", review.optimum.low},
                            {"optimum_high", review.optimum.high},
                            {"share_low", share(review.optimum.high)},
                            {"share_high", share(review.optimum.low)},
                            {"lost", provenOrNull(lost)},
                            {"lost_low", lost.low},
                            {"lost_high", lost.high},
                            {"moves_lost_low", movesThatLost.low},
                            {"moves_lost_high", movesThatLost.high},
                            {"finished", review.finished},
                            {"finish", lineJson(review.finish)},
                            {"finish_points", review.finish.score},
                            {"finish_low", review.finishBest.low},
                            {"finish_high", review.finishBest.high},
                            {"proven", review.proven()}}}});
}

} // namespace brammelot::solve

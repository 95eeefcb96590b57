// The same review in every front end: reviews of one game stopped at random
// moments, each snapshot as the command line's JSON gives it, as the coach's
// table and summary show it (updated in place, snapshot after snapshot) and
// as the page lays out the worker's messages (changing only the cells they
// name). All three read alike, and every share range shown holds the exact
// share.
#include "exhaustive.h"
#include "random_field.h"
#include "review_report.h"
#include "review_table.h"
#include "review_text.h"
#include "worker_messages.h"

#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <random>
#include <string>
#include <vector>

using namespace brammelot;

namespace {

constexpr int kGame = 4;

// What a front end shows: the table's rows of cells, the summary's items.
struct Shown {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::pair<std::string, std::string>> summary;
    bool operator==(const Shown&) const = default;
};

std::string described(const Shown& shown)
{
    std::string text;
    for (const auto& row : shown.rows) {
        for (const std::string& cell : row)
            text += cell + " | ";
        text += "\n";
    }
    for (const auto& [label, figure] : shown.summary)
        text += label + ": " + figure + "\n";
    return text;
}

Shown fromJson(const analysis::Json& json)
{
    Shown shown;
    for (const analysis::Json& move : json["moves"])
        shown.rows.push_back(move["cells"].get<std::vector<std::string>>());
    for (const analysis::Json& item : json["summary"]["items"])
        shown.summary.emplace_back(item["label"].get<std::string>(), item["text"].get<std::string>());
    return shown;
}

// The coach: its table as it stands after this snapshot, and its summary's
// lines but the last, which says what the review is doing.
Shown fromCoach(coach::ReviewTable& table, const solve::GameReview& review)
{
    const analysis::ReviewView view = analysis::reviewView(review);
    table.showReview(view);
    Shown shown;
    for (int row = 0; row < table.rowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < table.columnCount(); ++col)
            cells.push_back(table.item(row, col)->text().toStdString());
        shown.rows.push_back(cells);
    }
    QStringList lines = coach::summaryText(view, QStringLiteral("reviewing")).split(QLatin1Char('\n'));
    lines.removeLast();
    for (const QString& line : lines) {
        const qsizetype colon = line.indexOf(QStringLiteral(": "));
        shown.summary.emplace_back(line.left(colon).toStdString(), line.mid(colon + 2).toStdString());
    }
    return shown;
}

// The page: the rows it laid out, changed since only where the message says.
class Page {
public:
    explicit Page(const std::vector<BoardJump>& played) : messages_(web::positionsAlong(played)) {}

    Shown take(const solve::GameReview& review)
    {
        // Through text, as the worker posts it.
        const analysis::Json message = analysis::Json::parse(messages_.next(review, false).dump());
        const Shown now = fromJson(message);
        if (first_ || message["changed"]["rows"].get<bool>()) {
            shown_.rows = now.rows;
        } else {
            for (const analysis::Json& cell : message["changed"]["cells"]) {
                const auto row = cell[0].get<std::size_t>();
                const auto col = cell[1].get<std::size_t>();
                shown_.rows[row][col] = now.rows[row][col];
            }
        }
        shown_.summary = now.summary;
        first_ = false;
        return shown_;
    }

private:
    web::ReviewMessages messages_;
    Shown shown_;
    bool first_ = true;
};

// The share's text as the least and most share it claims, in tenths of a per cent.
std::pair<long long, long long> claimedTenths(const std::string& text)
{
    const auto tenths = [](const std::string& percent) {
        const std::size_t point = percent.find('.');
        return std::stoll(percent.substr(0, point)) * 10 + std::stoll(percent.substr(point + 1, 1));
    };
    const std::string dash = "\u2013";
    const std::string figures = text.substr(0, text.size() - 1);
    const std::size_t at = figures.find(dash);
    if (at == std::string::npos)
        return {tenths(figures), tenths(figures)};
    return {tenths(figures.substr(0, at)), tenths(figures.substr(at + dash.size()))};
}

} // namespace

class FrontEndsTest : public QObject {
    Q_OBJECT

private slots:
    void reviewsStoppedAnywhereReadAlike();
};

void FrontEndsTest::reviewsStoppedAnywhereReadAlike()
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        std::mt19937 rng(seed);
        const Board start = Board::starting();
        const std::vector<BoardJump> played = testing::randomGame(start, 1 + static_cast<int>(seed % kGame), rng);
        const int optimum = solve::exhaustiveBest(start, kGame);
        int score = 0;
        for (const BoardJump& jump : played)
            score += jump.points;

        coach::ReviewTable table;
        Page page(played);
        int snapshots = 0;
        const auto check = [&](const solve::GameReview& review) {
            ++snapshots;
            const Shown commandLine = fromJson(analysis::Json::parse(solve::reviewJson("game.txt", review)));
            const Shown coach = fromCoach(table, review);
            const Shown pageShown = page.take(review);
            QVERIFY2(coach == commandLine, (described(coach) + "\nagainst\n" + described(commandLine)).c_str());
            QVERIFY2(pageShown == commandLine, (described(pageShown) + "\nagainst\n" + described(commandLine)).c_str());
            const auto share = std::find_if(commandLine.summary.begin(), commandLine.summary.end(),
                                            [](const auto& item) { return item.first == "share of the best game"; });
            QVERIFY(share != commandLine.summary.end());
            // A range holds the exact share; a single figure is it to the nearest tenth.
            const auto [least, most] = claimedTenths(share->second);
            if (least == most) {
                QVERIFY2(std::abs(least * 2 * optimum - score * 2000LL) <= optimum, share->second.c_str());
            } else {
                QVERIFY2(least * optimum <= score * 1000LL && score * 1000LL <= most * optimum, share->second.c_str());
            }
        };

        // Stopped after a random number of snapshots, each checked as it came.
        const int stopAfter = 1 + static_cast<int>(rng() % 12);
        std::atomic<bool> interrupt{false};
        solve::SolveSettings settings;
        settings.threads = 1;
        settings.tableMegabytes = 8;
        settings.interrupt = &interrupt;
        solve::Solver solver(8);
        const solve::GameReview stopped = solve::reviewGame(start, played, kGame, solver, settings,
                                                            [&](const solve::GameReview& review, const solve::ReviewProgress&) {
            check(review);
            if (snapshots >= stopAfter)
                interrupt.store(true);
        });
        check(stopped);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(snapshots >= 2);
    }
}

QTEST_MAIN(FrontEndsTest)
#include "front_ends_test.moc"

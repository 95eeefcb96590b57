#include "progress.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace brammelot::solve {
namespace {

TEST(ProgressLine, CutsByCharactersNotBytes)
{
    const std::string dash = "\u2013";
    const struct {
        std::string text;
        int columns;
        std::string cut;
    } cases[] = {
        {"review 12%", 80, "review 12%"},
        {"review 12%", 6, "review"},
        {"best 88" + dash + "94 lost", 10, "best 88" + dash + "94"},
        {"88" + dash + "94", 3, "88" + dash},
        {"abc", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutToWidth(c.text, c.columns), c.cut) << c.text << " in " << c.columns;
}

// Where the stream is no terminal, $COLUMNS says, and then 80.
TEST(ProgressLine, ColumnsOfAStreamThatIsNoTerminal)
{
    std::FILE* file = std::tmpfile();
    const struct {
        const char* columns;
        int expected;
    } cases[] = {{"50", 50}, {"132", 132}, {"", 80}, {"wide", 80}, {"0", 80}, {nullptr, 80}};
    for (const auto& c : cases) {
        if (c.columns)
            setenv("COLUMNS", c.columns, 1);
        else
            unsetenv("COLUMNS");
        EXPECT_EQ(terminalColumns(file), c.expected) << (c.columns ? c.columns : "unset");
    }
    unsetenv("COLUMNS");
    std::fclose(file);
}

// On a 50-column terminal every line the review shows fits in 49 columns,
// so none wraps and each rewrites the last in place.
TEST(ProgressLine, NeverWiderThanTheTerminal)
{
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_col = 50;
    size.ws_row = 24;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    fcntl(master, F_SETFL, O_NONBLOCK);
    std::FILE* terminal = fdopen(slave, "w");
    ASSERT_NE(terminal, nullptr);
    {
        ProgressLine line(terminal, 30);
        GameReview review;
        review.optimum = {88, 124};
        review.score = 47;
        review.finished = true;
        for (int step = 0; step < 8; ++step) {
            SolveStatus search;
            search.seconds = step;
            search.nodes = 123456789ULL * static_cast<unsigned>(step);
            search.best = 88;
            search.bound = 124;
            line.show(search);
            line.show(ReviewProgress{step + 0.5, 0.1 * step, 1, 10, search, {}}, review);
        }
    }
    std::fflush(terminal);
    std::string shown;
    char buffer[4096];
    for (ssize_t n = 0; (n = read(master, buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(n));
    std::fclose(terminal);
    close(master);

    int lines = 0;
    std::size_t start = 0;
    for (std::size_t end = shown.find('\r', 1); start < shown.size(); start = end, end = shown.find('\r', end + 1)) {
        std::string piece = shown.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string clear = "\r\033[K";
        ASSERT_EQ(piece.rfind(clear, 0), 0U) << piece;
        piece.erase(0, clear.size());
        EXPECT_EQ(piece.find('\n'), std::string::npos) << piece;
        EXPECT_EQ(cutToWidth(piece, 49), piece) << "wider than 49 columns: " << piece;
        lines += piece.empty() ? 0 : 1;
        if (end == std::string::npos)
            break;
    }
    EXPECT_GE(lines, 8) << shown;
}

} // namespace
} // namespace brammelot::solve

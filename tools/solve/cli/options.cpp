/*
 * Turns the command line into an Options. Each option is bound to a field that parsing fills, so
 * one left out keeps the default set in Options. Checks on single values are attached to the
 * options themselves, and the rules on which options go together follow once they are added. The
 * program relies on those rules: it picks its mode from the fields and does not look for clashes
 * again.
 */
#include "options.h"

#include "command_line.h"

#include <CLI/CLI.hpp>

namespace brammelot::solve {
namespace {

// "D4-A1": two squares of the field, joined by a dash.
CLI::Validator aMove()
{
    // CLI11 takes an empty string from a validator as a pass and any other string as the error to
    // show.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto square = [&](std::size_t at) {
                return text[at] >= 'A' && text[at] <= 'I' && text[at + 1] >= '1' && text[at + 1] <= '9';
            };
            // The size test comes first because square(3) reads text[4]. D4-A1 passes: D and 4,
            // the dash at index 2, A and 1. J4-A1 fails, as J lies past I. Only the form is tested
            // here, not whether the jump can be made.
            if (text.size() == 5 && square(0) && text[2] == '-' && square(3))
                return {};
            return "'" + text + "' is not a move such as D4-A1";
        },
        "");
}

} // namespace

std::optional<int> readOptions(const std::vector<std::string>& args, Options& options, std::FILE* out,
                               std::FILE* err)
{
    CLI::App app("Finds the highest score reachable in a number of moves, with the moves that reach it.",
                 kProgram);
    cli::followConventions(app);
    app.add_option("--board", options.boardFile,
                   "Start from the position in FILE ('-' for standard input): nine lines of nine "
                   "characters, '.' for an empty square, '1' to '5' for a stone (default: the starting "
                   "position of the game)")
        ->type_name("FILE");
    auto* review = app.add_option("--review", options.reviewFile,
                                  "Weigh each move of the game saved in FILE against the best play from where it "
                                  "was made: the points it lost and a better move")
                       ->type_name("FILE");
    auto* from = app.add_option("--from", options.fromFile,
                                "Start where the game saved in FILE stands, with the moves it has left; --save "
                                "writes the whole game")
                     ->type_name("FILE");
    auto* tryMove = app.add_option("--try", options.tryMove,
                                   "With --from, judge MOVE (such as D4-A1) where the game stands: the points it "
                                   "loses against the best play from there, proven")
                        ->type_name("MOVE")
                        ->check(aMove());
    app.add_option("--moves", options.moves, "Number of moves, 1 to 10 (default 10)")
        ->type_name("K")
        ->check(cli::wholeNumber(1, 10));
    // The range starts at 1, so 0 in Options can only mean that no number was given.
    app.add_option("--threads", options.threads, "Search threads, 1 to 256 (default: one per core)")
        ->type_name("N")
        ->check(cli::wholeNumber(1, 256));
    app.add_option("--time-limit", options.timeLimit,
                   "Stop after S seconds with the best line found so far and the best proven upper bound; "
                   "a review stops after S seconds in all, each figure then a range that holds the true one")
        ->type_name("S")
        ->check(cli::secondsAboveZero());
    app.add_option("--save", options.saveDir, "Write the best line as a result file into the folder DIR")
        ->type_name("DIR")
        ->check(cli::notEmpty("a folder"));
    app.add_flag("--json", options.json, "Answer in JSON");
    auto* lines = app.add_flag("--lines", options.lines,
                               "With --review, show the best line found from each position under its row");
    auto* width = app.add_option("--width", options.width,
                                 "With --review, lay the table out for N columns, 20 to 1000 (default: the "
                                 "terminal's width, else $COLUMNS, else 80). No move, square or word is split: "
                                 "a table too wide puts its headers' words on two lines, then wraps the better "
                                 "move's words in its column, then drops columns: best before first, then "
                                 "points, then better move")
                      ->type_name("N")
                      ->check(cli::wholeNumber(20, 1000));
    // An exclusion in CLI11 holds in both directions, so one call per pair is enough.
    review->excludes(from);
    // Both saved-game modes take their position and number of moves from the file, so these two
    // would otherwise be ignored without a word. The lookup is by name, so it must come after the
    // options are added.
    for (const char* name : {"--board", "--moves"}) {
        review->excludes(name);
        from->excludes(name);
    }
    review->excludes("--save");
    // judgeTry reads fromFile without testing it. As --from excludes --review, this also keeps
    // --try out of a review.
    tryMove->needs(from);
    tryMove->excludes("--save");
    lines->needs(review);
    width->needs(review);
    app.footer("Exit status: 0 solved, 1 the search or the save failed or the game file is no genuine game,\n"
               "2 a bad command line, board file or unreadable game file, or a move --try cannot make there,\n"
               "128 + N stopped by signal N.");
    return cli::parse(app, args, out, err);
}

} // namespace brammelot::solve

/*
 * Describes the program and its single argument to CLI11, then leaves the parsing, the output and
 * the exit code to the shared cli helpers.
 */
#include "coach_options.h"

#include "command_line.h"

#include <CLI/CLI.hpp>

namespace brammelot::coach {

std::optional<int> readOptions(const std::vector<std::string>& args, Options& options, std::FILE* out,
                               std::FILE* err)
{
    CLI::App app("Shows a saved Brammelot game move by move in a window: each move's points against the best "
                 "still possible where it was made, the better move where points were lost, marked on the "
                 "field, and the best line from any of its positions to step through.",
                 kProgram);
    cli::followConventions(app);
    // A name without dashes makes this a positional argument. It is not marked as required, so
    // options.file stays empty when none is given. The empty type name keeps the help from
    // printing a value type beside FILE.
    app.add_option("FILE", options.file, "A result file the game saved (bm<score>.txt); File > Open, the "
                                         "recent files and dropping a file on the window open others")
        ->type_name("");
    app.footer("Keys: Up and Down choose a move in the table; Left, Right, Home and End step through the best "
               "line while it has the focus; Escape cancels the review.\n"
               "Exit status: 0 once the window is closed, 2 a usage error.");
    return cli::parse(app, args, out, err);
}

} // namespace brammelot::coach

/*
 * Binds the command-line words to the caller's Options through CLI11, then checks what the parser
 * left there. An engaged result is an exit code to return at once; an empty one means the paths
 * are ready to be checked.
 */
#include "check_options.h"

#include "command_line.h"

#include <CLI/CLI.hpp>

namespace brammelot::check {

std::optional<int> readOptions(const std::vector<std::string>& args, Options& options, std::FILE* out,
                               std::FILE* err)
{
    CLI::App app("Checks Brammelot result files: replays each file's moves from the starting position and "
                 "tells whether it is a genuine game whose score matches its name (bm<score>.txt). A folder "
                 "checks every .txt file in it and ranks the valid ones, best first.",
                 kProgram);
    cli::followConventions(app);
    app.add_flag("--json", options.json, "One JSON object on standard output instead of lines of text");
    app.add_option("FILE", options.paths, "A result file, or a folder of them; any number of either")->type_name("");
    app.footer("Prints per file \"OK <score> <name>\" or \"INVALID <name>: <reason>\".\n"
               "Exit status: 0 all files valid, 1 some file invalid, 2 a usage error or a path that could "
               "not be read.");
    // The flag and the paths must be registered before this call, which fills the bound fields.
    if (const auto done = cli::parse(app, args, out, err))
        return done;
    // Comes after the parse, so a run that ends there, as with --help, isn't also told that a path
    // is missing.
    if (options.paths.empty())
        return cli::usageError(kProgram, "no file or folder given", err);
    return std::nullopt;
}

} // namespace brammelot::check

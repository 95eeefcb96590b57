/*
 * Declares what the command line can ask for, the parser that fills it in and the help text.
 */
#pragma once

#include <string>
#include <vector>

namespace brammelot {

struct Options {
    bool json = false;
    bool help = false;
    std::vector<std::string> paths;
    std::string error; // a usage error, to be shown with a pointer to --help
};

// Doesn't print or exit: the caller has to look at help and error before using paths. Both can be
// set at once, since parsing goes on after an unknown option.
[[nodiscard]] Options parseOptions(const std::vector<std::string>& args);

// Repeats the option names that parseOptions compares against, so the two must change together.
inline constexpr const char* kUsage =
    "Usage: brammelot-check [--json] FILE|FOLDER...\n"
    "\n"
    "Checks Brammelot result files: replays each file's moves from the starting\n"
    "position and tells whether it is a genuine game whose score matches its name\n"
    "(bm<score>.txt). A folder checks every .txt file in it and ranks the valid\n"
    "ones, best first.\n"
    "\n"
    "  --json   one JSON object on standard output instead of lines of text\n"
    "  --help   this text\n"
    "\n"
    "Prints per file \"OK <score> <name>\" or \"INVALID <name>: <reason>\".\n"
    "Exit status: 0 all files valid, 1 some file invalid,\n"
    "2 a usage error or a path that could not be read.\n";

} // namespace brammelot

/*
 * Sorts the words into flags and paths in one pass, keeping the first unknown option as the error.
 */
#include "options.h"

namespace brammelot {

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    bool onlyPaths = false;
    for (const std::string& arg : args) {
        // An empty word and a lone "-" count as paths, and after "--" so does everything, even
        // "--json".
        if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-")
            options.paths.push_back(arg);
        else if (arg == "--")
            onlyPaths = true;
        else if (arg == "--json")
            options.json = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (options.error.empty())
            options.error = "unknown option '" + arg + "'";
    }
    // Asking for help excuses missing paths.
    if (options.error.empty() && !options.help && options.paths.empty())
        options.error = "no file or folder given";
    return options;
}

} // namespace brammelot

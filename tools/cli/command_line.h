#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Validator;
} // namespace CLI

namespace brammelot::cli {

// Sets `app` up the way every companion reads its command line: --help and
// --version, flags that take no value, and words it does not know left for
// parse() to name. The app's name is the program's.
void followConventions(CLI::App& app);

// Reads `args`, the words after the program's name. Answers the exit code when
// the program is done: 0 once --help or --version was written on `out` (1 when
// that failed), 2 once a usage error was written on `err`; nothing when the
// program should go on.
[[nodiscard]] std::optional<int> parse(CLI::App& app, const std::vector<std::string>& args, std::FILE* out,
                                       std::FILE* err);

// A usage error found after parsing, written as parse() writes its own. Answers 2.
int usageError(std::string_view program, std::string_view what, std::FILE* err);

// Checks for option values, named in the messages as the option's own.
[[nodiscard]] CLI::Validator wholeNumber(int lowest, int highest);
[[nodiscard]] CLI::Validator secondsAboveZero();
[[nodiscard]] CLI::Validator notEmpty(std::string_view what);

} // namespace brammelot::cli

/*
 * Turns CLI11's parsing into the companions' shared behaviour: an exit code when the program is
 * done, nothing when it should go on. followConventions() has to run before the program adds its
 * options, since the defaults it sets pass to options added later. parse() then sorts CLI11's
 * exceptions into help, version and usage errors, and looks last at the words no option took. The
 * validators return an empty text for a good value and the message otherwise.
 */
#include "command_line.h"

#include "output.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>

namespace brammelot::cli {
namespace {

constexpr int kUsageErrorCode = 2;

std::string inQuotes(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A dash alone is an ordinary word, while "-1" counts as an option here.
bool looksLikeOption(std::string_view word)
{
    return word.size() > 1 && word.front() == '-';
}

// The option a word names, "--moves=3" included; nothing for any other word.
const CLI::Option* optionNamed(const CLI::App& app, std::string_view word)
{
    if (!looksLikeOption(word))
        return nullptr;
    // Without '=' find() gives npos and substr() keeps the whole word.
    return app.get_option_no_throw(std::string(word.substr(0, word.find('='))));
}

// CLI11 says "1 required TYPE missing" and "was given a disallowed flag
// override"; the words on the command line tell which of the two it was.
std::string mismatch(const CLI::App& app, const std::vector<std::string>& args, const CLI::ParseError& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const CLI::Option* option = optionNamed(app, word);
        if (!option)
            continue;
        const auto equals = word.find('=');
        const std::string name = inQuotes(word.substr(0, equals));
        if (option->get_items_expected_max() == 0 && equals != std::string::npos)
            return "option " + name + " takes no value";
        const bool lastWithoutValue = i + 1 == args.size() && equals == std::string::npos;
        // For "--folder=" the '=' is at 8 and the size is 9, so the value is empty. Without '='
        // the sum wraps to 0, which no word here matches, as an option's word has at least two
        // characters.
        if (option->get_items_expected_min() > 0 && (lastWithoutValue || equals + 1 == word.size()))
            return "option " + name + " needs a value";
    }
    return error.what();
}

// The first word that no option took, as the user would call it; empty when
// every word was taken. After "--" every word is an argument.
std::string stray(const std::vector<std::string>& extras)
{
    bool onlyArguments = false;
    for (const std::string& word : extras) {
        // Only the first "--" is the end mark; a second one is reported as an argument.
        if (word == "--" && !onlyArguments)
            onlyArguments = true;
        else if (!onlyArguments && looksLikeOption(word))
            return "unknown option " + inQuotes(word);
        else
            return "unexpected argument " + inQuotes(word);
    }
    return {};
}

// Help and version: 0 once on `out`, 1 when they could not be written.
int written(const std::string& program, const std::string& text, std::FILE* out, std::FILE* err)
{
    std::fputs(text.c_str(), out);
    return outputWritten(program, out, err) ? 0 : 1;
}

} // namespace

void followConventions(CLI::App& app)
{
    // Makes "--flag=yes" an ArgumentMismatch, which mismatch() puts into words.
    app.option_defaults()->disable_flag_override();
    app.set_help_flag("-h,--help", "Show this help and exit");
    app.set_version_flag("--version", app.get_name() + " (Brammelot) " BRAMMELOT_VERSION,
                         "Show the version and exit");
    app.allow_extras();
}

std::optional<int> parse(CLI::App& app, const std::vector<std::string>& args, std::FILE* out, std::FILE* err)
{
    const std::string& program = app.get_name();
    try {
        // CLI11 takes the words last first.
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        return written(program, app.help(), out, err);
    } catch (const CLI::CallForAllHelp&) {
        return written(program, app.help("", CLI::AppFormatMode::All), out, err);
    } catch (const CLI::CallForVersion& version) {
        return written(program, version.what() + std::string("\n"), out, err);
    } catch (const CLI::ArgumentMismatch& error) {
        return usageError(program, mismatch(app, args, error), err);
    } catch (const CLI::ParseError& error) {
        // Has to be the last handler: the exceptions caught above all derive from ParseError.
        return usageError(program, error.what(), err);
    }
    if (const std::string what = stray(app.remaining()); !what.empty())
        return usageError(program, what, err);
    return std::nullopt;
}

int usageError(std::string_view program, std::string_view what, std::FILE* err)
{
    // A string_view need not end in a null byte, so the name is copied and the message printed by
    // length.
    const std::string name(program);
    std::fprintf(err, "%s: %.*s\nTry '%s --help' for more information.\n", name.c_str(),
                 static_cast<int>(what.size()), what.data(), name.c_str());
    return kUsageErrorCode;
}

CLI::Validator wholeNumber(int lowest, int highest)
{
    const std::string range = "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    // Copies the bounds and the range text, as the validator is used after this call returns.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            int value = 0;
            // from_chars stops at the first character it cannot use: "3x" gives 3 with end at the
            // x, which is refused because the whole text must be read. A number too big for int
            // comes back as an error.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest
                || value > highest)
                return inQuotes(text) + " is not " + range;
            return {};
        },
        "");
}

CLI::Validator secondsAboveZero()
{
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0;
            // from_chars also reads "inf" and "nan" as numbers, hence the isfinite test below.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)
                || value <= 0)
                return inQuotes(text) + " is not a number of seconds above 0";
            return {};
        },
        "");
}

CLI::Validator notEmpty(std::string_view what)
{
    return CLI::Validator(
        [message = "needs " + std::string(what)](std::string& text) { return text.empty() ? message : std::string(); },
        "");
}

} // namespace brammelot::cli

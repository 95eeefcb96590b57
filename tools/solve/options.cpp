/*
 * Turns the command line into an Options value, or throws UsageError with a message that names the
 * option. parseOptions walks the arguments once and takes each value either from the text after
 * '=' or from the next argument. The two number readers insist that the whole text is a number
 * within its limits. When an option is repeated, the last one wins.
 */
#include "options.h"

#include <charconv>
#include <cmath>

namespace brammelot::solve {
namespace {

int wholeNumber(const std::string& option, const std::string& text, int lowest, int highest)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the `end` test is what refuses
    // "10x". It skips no blanks and takes no plus sign, so " 5" and "+5" fail too, and a number
    // too large for int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest
        || value > highest)
        throw UsageError(option + " takes a whole number from " + std::to_string(lowest) + " to "
                         + std::to_string(highest) + ", not '" + text + "'");
    return value;
}

double seconds(const std::string& option, const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan". The isfinite test is needed for both, since NaN
    // compares false with `value <= 0` and would pass.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)
        || value <= 0)
        throw UsageError(option + " takes a number of seconds above 0, not '" + text + "'");
    return value;
}

} // namespace

std::string usageText()
{
    // The range and default given for --moves repeat those in parseOptions and Options, so change
    // them together.
    return "usage: brammelot-solve [options]\n"
           "Finds the highest score reachable in a number of moves, with the moves that reach it.\n"
           "\n"
           "  --board FILE      start from the position in FILE: nine lines of nine\n"
           "                    characters, '.' for an empty square, '1' to '5' for a stone\n"
           "                    (default: the starting position of the game)\n"
           "  --moves K         number of moves, 1 to 10 (default 10)\n"
           "  --threads N       search threads (default: one per core)\n"
           "  --time-limit S    stop after S seconds with the best line found so far\n"
           "                    and the best proven upper bound\n"
           "  --save DIR        write the best line as a result file into DIR\n"
           "  --json            answer in JSON\n"
           "  --help            show this text\n";
}

Options parseOptions(const std::vector<std::string>& args)
{
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only: "--board=a=b" is the option --board with the value "a=b".
        // The value is copied out before the name is cut short.
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        // Taking the next argument moves `i` on, so the loop doesn't read the value as an option.
        // Call it once per option at most. The next argument is taken even if it starts with
        // dashes.
        const auto value = [&]() -> std::string {
            if (inlineValue)
                return *inlineValue;
            if (i + 1 >= args.size())
                throw UsageError(name + " needs a value");
            return args[++i];
        };
        const auto noValue = [&] {
            if (inlineValue)
                throw UsageError(name + " takes no value");
        };
        if (name == "--board")
            options.boardFile = value();
        else if (name == "--moves")
            options.moves = wholeNumber(name, value(), 1, 10);
        else if (name == "--threads")
            options.threads = wholeNumber(name, value(), 1, 256);
        else if (name == "--time-limit")
            options.timeLimit = seconds(name, value());
        else if (name == "--save") {
            options.saveDir = value();
            // "--save=" gets here with an empty value. saveLine in program.cpp reads the folder's
            // last character, so it relies on this refusal.
            if (options.saveDir->empty())
                throw UsageError("--save needs a folder");
        } else if (name == "--json") {
            noValue();
            options.json = true;
        } else if (name == "--help" || name == "-h") {
            // Parsing goes on after --help, so a bad argument later in the line still throws.
            noValue();
            options.help = true;
        } else
            throw UsageError("unknown option '" + args[i] + "'");
    }
    return options;
}

} // namespace brammelot::solve

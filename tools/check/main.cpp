#include "check_run.h"
#include "options.h"
#include "report.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace brammelot;
    const Options options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    if (!options.error.empty()) {
        std::cerr << "brammelot-check: " << options.error << "\nTry 'brammelot-check --help'.\n";
        return 2;
    }
    const CheckRun run = checkPaths(options.paths);
    if (options.json)
        printJson(run, std::cout, std::cerr);
    else
        printText(run, std::cout, std::cerr);
    std::cout.flush();
    return std::cout ? exitCode(run) : 2;
}

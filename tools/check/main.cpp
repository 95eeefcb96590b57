#include "check_run.h"
#include "check_options.h"
#include "output.h"
#include "check_report.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace brammelot;
    using namespace brammelot::check;
    Options options;
    if (const auto done = readOptions(std::vector<std::string>(argv + 1, argv + argc), options, stdout, stderr))
        return *done;
    const CheckRun run = checkPaths(options.paths);
    if (options.json)
        printJson(run, std::cout, std::cerr);
    else
        printText(run, std::cout, std::cerr);
    // std::cout writes through stdout unbuffered by itself, so stdout's flush
    // is the one that meets a failed write and keeps the system's reason.
    return cli::outputWritten(kProgram, stdout, stderr) ? exitCode(run) : 2;
}

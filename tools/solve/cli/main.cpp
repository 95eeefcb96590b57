/*
 * Passes the arguments after the program's name and the standard streams to runProgram.
 */
#include "program.h"

int main(int argc, char** argv)
{
    return brammelot::solve::runProgram(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}

/*
 * Runs a shell command as a child process and collects its exit code and both output streams
 * through temporary files, which, unlike pipes, cannot fill up and stall a child nobody is reading
 * from yet.
 */
#include "program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

namespace brammelot::testing {

Outcome runCommand(const std::string& command)
{
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    if (!out || !err)
        throw std::runtime_error("no temporary file for a program's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(out), 1);
    posix_spawn_file_actions_adddup2(&actions, fileno(err), 2);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    int raw = 0;
    // Waiting for the shell to end comes before reading, so that its output is complete.
    if (spawned != 0 || waitpid(pid, &raw, 0) != pid)
        throw std::runtime_error("cannot run " + command);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readBack(out), readBack(err)};
}

std::string readBack(std::FILE* file)
{
    // The child wrote through the same file position, which now stands at the end.
    std::rewind(file);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

} // namespace brammelot::testing

#include "shell/run_program.h"

#include "platform/child_process.h"
#include "text/line_pool.h"
#include "ui/messages.h"

#include <cerrno>
#include <cstdlib>

std::string ShellPath()
{
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != 0 ? shell : "/bin/sh";
}

std::vector<std::string> ShellArguments(const std::string& shell, const char* command)
{
    const size_t slash = shell.rfind('/');
    std::vector<std::string> arguments{slash == std::string::npos ? shell
                                                                  : shell.substr(slash + 1)};
    if (*command != 0) {
        arguments.push_back("-c");
        arguments.push_back(command);
    }
    return arguments;
}

int RunProgram(const char* command)
{
    const std::string shell = ShellPath();
    std::vector<std::string> arguments = ShellArguments(shell, command);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // A child has its own memory: the free tail is only lent to the system
    // so that the editor holds no more than it uses while the child runs.
    const bool lent = PoolReleaseTail();
    const int result = RunChildProcess(shell.c_str(), argv.data());
    if (lent && !PoolReclaimTail())
        ShowErrorBox("Memory lost to sub-process.");
    if (result == ENOMEM)
        ShowOutOfMemory();
    return result;
}

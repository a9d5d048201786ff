// Running a command through the user's shell while the editor waits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The shell a child is run by: $SHELL when set and not empty, else /bin/sh.
std::string ShellPath();
// The shell's arguments: its name alone for a bare shell (command ""),
// else the name, "-c" and the command as one argument, never taken apart.
std::vector<std::string> ShellArguments(const std::string& shell, const char* command);

// Runs the command ("" for a bare shell) with the line pool's free tail
// lent out meanwhile. Returns 0 when the shell was started and ran, else the
// errno of the failure to start it ("Out of memory" is shown for ENOMEM, and
// "Memory lost to sub-process." when the pool's tail does not come back).
// The terminal must already be the user's (SuspendForChild).
int RunProgram(const char* command);

// Leaving the editor for a shell or for one command line.
#pragma once

#include <cstdint>

extern char ExecuteHistory[80]; // the last "Execute what:" answer

void InitShellCommands();

// Runs the command ("" for a bare shell) on the whole screen: 1 when the
// shell ran, 0 when it could not be started ("Error running program.").
int16_t RunUnderShell(const char* command);

int16_t DosShellCommand();
int16_t ExecuteProgramCommand();

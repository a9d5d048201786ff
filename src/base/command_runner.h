// Running a command by its id from anywhere below the command table: a split
// that loads a file, a quit that closes windows, a macro mode switch that
// toggles. The table that maps ids to handlers sits at the top of the
// program, which hands it down through this hook at start-up.
#pragma once

#include "base/command_id.h"

#include <cstdint>

extern int16_t (*CommandRunner)(CommandId id);

// The handler's result; 0 while no runner is set.
int16_t RunCommand(CommandId id);

// The command loop: refresh, read one command, run it, repeat it when asked,
// and keep the repeat and macro bookkeeping, until no file is left.
//
// Its order of steps is a contract: handlers rely on the refresh having
// happened before the key was read, on PreviousEvent being set before they
// run, and on the repeat and macro bookkeeping happening after they return.
#pragma once

#include "base/loop_state.h"

#include <cstdint>

// Where the loop gets its commands and how it runs them: the command reader
// and the command table. The loop's own tests put scripted stand-ins here.
extern CommandId (*ReadNextCommand)(int mode);
extern int16_t (*RunHandler)(CommandId id);

// Puts the two hooks back to the reader and the table.
void InitMainLoop();

// Runs the loop until it is left with no file (shut-down comes next).
void RunMainLoop();

// One turn's work after the reader: PreviousEvent, the handler with its
// repetitions, the interrupt, the macro replay and PreviousPosition.
void RunDispatchedCommand();

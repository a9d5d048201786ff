// The main loop's editor-wide variables. Every subsystem may read them; the
// writers are named with each.
#pragma once

#include "base/command_id.h"

#include <csignal>
#include <cstdint>

// The command the loop runs next: the reader's result, rewritten by RepeatCmd.
extern CommandId DispatchCommand;
// The last handler's result; 0 = failed or did nothing. The macro jumps read it.
extern int16_t LastResult;
// Further runs of DispatchCommand (set by RepeatCmd; 0 after every command).
extern uint16_t RepeatCount;
// Further replays of the macro that just ended (set by RepeatCmd).
extern uint16_t MacroRepeatCount;
// Ctrl-Break: set by the SIGINT handler only; long commands poll it, the
// loop clears it after every command.
extern volatile std::sig_atomic_t Interrupted;
// Set when the last file was quit and the start screen should ask for one
// (the quit command writes it, the loop clears it).
extern bool BackToStartScreen;

// Start values: nothing to repeat, nothing interrupted.
void InitLoopState();

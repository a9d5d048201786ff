// The macro commands: recording, the scrap macro, the pause and the jumps.
#pragma once

#include <cstdint>

// Starts a recording (asking for its key) or ends and stores the one that runs.
int16_t MacroRecord();
// Plays the scrap macro, the recording assigned to no key.
int16_t ExecuteScrap();
// Lets the user type inside a macro until Enter (go on) or Esc (stop).
int16_t MacroPause();
// The jumps return LastResult unchanged, so a chain of them keeps testing
// the last real command.
int16_t JumpIfFailed();
int16_t JumpIfDone();
int16_t Jump();

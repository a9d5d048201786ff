// RepeatCmd: run the previous command, or replay the macro that just ended,
// a given number of times.
#pragma once

#include <cstdint>

// The count given last time; the prompt's initial text next time (0 first).
extern uint16_t LastRepeatCount;

void InitRepeatCommand();

// Takes the count the user gave and sets up the repetition the loop carries
// out: after a macro (PreviousEvent is PlayMacro or ExecuteScrap, and no
// macro plays now) the macro is replayed `count` times, otherwise the
// previous command runs `count` times with the same CurrentEvent. Returns 1.
int16_t RepeatPrevious(uint16_t count);

// 159: asks how many times, then RepeatPrevious with the count typed.
int16_t RepeatCmd();

// Playing a macro: the reader fetches its commands one by one, the jump
// commands move the play position.
//
// The code is copied when playback starts, so a macro that records or
// reassigns keys while it plays never changes the code under its own feet.
#pragma once

#include "base/key_event.h"
#include "input/macro_table.h"

#include <cstddef>
#include <cstdint>

extern uint8_t MacroPlayCode[MacroTableSize]; // the code being played
extern int32_t MacroPlayPos;                  // the next byte
extern int32_t MacroPlayEnd;                  // the last byte
extern int32_t MacroPlayLength;

// Start values: nothing to play.
void InitMacroPlayback();

// Plays length bytes of code; false (nothing plays) when length is 0.
bool StartPlayback(const uint8_t* code, size_t length);

// Fills event with the macro's next command (and for InsertChar its
// character). Stops playback and sets MacroJustEnded after the last byte;
// a command cut off from its operand stops playback and gives NoCommand.
void FetchMacroCommand(KeyEvent& event);

// Moves past the offset of a jump the play position stands on, or by it
// when jump is set; playback stops once the position leaves the code.
void MoveByJumpOffset(bool jump);

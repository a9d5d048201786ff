// The mode commands macros use: sound and screen updates on and off, and
// the user's modes saved and restored around a macro.
#pragma once

#include <cstdint>

// Forgets the modes PushModes saved.
void InitMacroModes();

int16_t SoundOn();
int16_t SoundOff();
int16_t ScreenUpdatesOn();
int16_t ScreenUpdatesOffCmd();
int16_t PushModes();
int16_t PopModes();

// The commands of the editor core: the mode switches macros use, and
// RepeatCmd.
#pragma once

#include <cstdint>

// Forgets the modes PushModes saved.
void InitModeCommands();

int16_t SoundOn();
int16_t SoundOff();
int16_t ScreenUpdatesOn();
int16_t ScreenUpdatesOffCmd();
int16_t PushModes();
int16_t PopModes();
int16_t RepeatCmd();

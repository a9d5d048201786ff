#include "base/macro_state.h"

bool MacroPlaying = false;
bool MacroPaused = false;
bool MacroRecording = false;
bool MacroJustEnded = false;

void InitMacroFlags()
{
    MacroPlaying = false;
    MacroPaused = false;
    MacroRecording = false;
    MacroJustEnded = false;
}

void StopMacroPlayback()
{
    MacroPlaying = false;
    MacroPaused = false;
}

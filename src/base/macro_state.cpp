/*
 * Keeps the macro flags, where a pause is valid only during playback or recording.
 */
#include "base/macro_state.h"

#include "base/redraw_flags.h"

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

bool PauseMacro()
{
    // A repeated pause returns false and leaves the status line alone.
    if (!(MacroPlaying || MacroRecording) || MacroPaused)
        return false;
    MacroPaused = true;
    StatusDirty = true;
    return true;
}

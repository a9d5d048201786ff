/*
 * Holds the four flags of recording and playback, and clears them before initialising the
 * recorder, tables and playback.
 */
#include "macro/macro_state.h"

#include "macro/macro_playback.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"

bool MacroPlaying = false;
bool MacroPaused = false;
bool MacroRecording = false;
bool MacroJustEnded = false;

void InitMacroState()
{
    MacroPlaying = false;
    MacroPaused = false;
    MacroRecording = false;
    MacroJustEnded = false;
    InitMacroRecord();
    InitMacroTables();
    InitMacroPlayback();
}

void StopMacroPlayback()
{
    // MacroRecording and MacroJustEnded keep their values.
    MacroPlaying = false;
    MacroPaused = false;
}

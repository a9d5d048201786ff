/*
 * Runs the four macro initialisers in sequence: flags, recorder, tables, then playback.
 */
#include "input/macros.h"

#include "base/macro_state.h"
#include "input/macro_playback.h"
#include "input/macro_record.h"
#include "input/macro_table.h"

void InitMacros()
{
    InitMacroFlags();
    InitMacroRecord();
    InitMacroTables();
    InitMacroPlayback();
}

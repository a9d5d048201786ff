// A recording keeps the command picked from the menus, never the keys that
// moved through them.
#pragma once

#include "base/command_id.h"

#include <cstddef>
#include <cstdint>

// In recorded code of `length` bytes, puts `chosen` in place of the first
// MainMenu (operands of InsertChar and the jumps are passed over) and moves
// the last `unplayed` bytes up behind it; NoCommand and MacroRecord are
// dropped instead. Returns the new length; without a MainMenu, `length`.
size_t PutChosenInPlaceOfMenu(uint8_t* code, size_t length, size_t unplayed, CommandId chosen);

// Before the bar opens: the recorded command that opened it is taken back.
void DropMenuOpener();

// After a menu played from a macro while recording: the recording gets the
// chosen command and the rest of the macro, not the menu keys.
void PatchRecordingAfterMenu(CommandId chosen);

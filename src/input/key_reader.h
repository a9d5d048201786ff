// Reading keys: the (character, scan code) pairs of the PC keyboard BIOS as
// the backend delivers them, and the key's number in the key map.
#pragma once

#include "base/key_event.h"

#include <cstdint>

// The main loop sets it while it waits for the first key of a command: the
// screen then holds nothing but the windows, so a display that changes its
// size meanwhile can be laid out anew at once. Any key read clears it (a
// prefix or Literal prompt may stand on the status line after that).
extern bool AwaitingCommandKey;

void InitKeyReader();

// Waits for a key (the backend shows the screen and idles meanwhile).
KeyCode ReadKey();
// Whether a key waits, without reading it; when none does, the screen is
// shown, since the editor is about to go idle.
bool KeyAvailable();

KeyIndex KeyIndexOf(uint8_t ch, uint8_t scan);

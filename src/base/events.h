// The key events the main loop works with.
//
// The command reader fills CurrentEvent; handlers read its `ch` (the
// character to insert) and `command` (a handler shared by several commands
// branches on it). PreviousEvent is what RepeatCmd repeats; only the loop
// writes it.
#pragma once

#include "base/key_event.h"

extern KeyEvent CurrentEvent;    // the event of the command being handled
extern KeyEvent PreviousEvent;   // the event RepeatCmd repeats
extern KeyEvent MacroStartEvent; // the event that started the macro now playing
extern bool EventPending;        // CurrentEvent already holds the next command: no key is read

// Start values: empty events, nothing pending.
void InitEvents();

/*
 * Defines the shared key events and resets them together with the pending flag.
 */
#include "base/events.h"

KeyEvent CurrentEvent;
KeyEvent PreviousEvent;
KeyEvent MacroStartEvent;
bool EventPending = false;

void InitEvents()
{
    CurrentEvent = KeyEvent{};
    PreviousEvent = KeyEvent{};
    MacroStartEvent = KeyEvent{};
    EventPending = false;
}

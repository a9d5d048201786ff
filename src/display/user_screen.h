// The user's screen around the editor's run, and the actions that hand the
// whole screen to something else (the saved user screen, another row count).
//
// On a terminal the user's own screen is kept by the terminal itself (the
// editor runs on the alternate screen); the bookkeeping here is the editor's
// side of it: the start-up box that the text area lives in, the user's
// colour and cursor, and whether the geometry still allows going back.
#pragma once

#include <cstdint>

// Start-up: reads the geometry and the user's colour and cursor; with
// RestoreUserScreen on, keeps the screen in a box over all of it (framed in
// style 0 with ScreenFrame on), else draws the screen frame. The text area
// is what is left inside. False when the line pool cannot hold the copy.
bool SaveUserScreen();
// Shut-down: the normal cursor, then the saved screen back (when the
// geometry is still the start one) or a screen cleared in the user's colour.
void RestoreUserScreenAtExit();

// The actions of commands 129, 135, 136 and 137; the commands run them
// through the wrapper that redraws the editor afterwards.
// Shows the user's screen until a key; 0 when it was not kept or the
// geometry changed since the start.
int16_t UserScreen();
int16_t ToggleLineMode();
int16_t LineMode4350();
int16_t LineMode25();

// The seam to the operating system's screen and keyboard.
//
// Two backends implement it: the terminal (the normal case) and headless (an
// in-memory grid and a key queue, for --headless and every test). The video
// layer writes the cell grid; the backend shows it, always as the difference
// from what is already shown.
#pragma once

#include <cstdint>

#include "core/key_event.h"

enum class CursorShape : uint8_t {
    Normal,  // the terminal's default (the user's cursor)
    Thin,    // the overwrite editing cursor: an underline
    Tall,    // the insert (or BlockCursor) editing cursor: a block
    Hidden,
};

class Backend {
public:
    virtual ~Backend() = default;

    // Brings the display up to date with the grid and the cursor.
    virtual void Show() = 0;
    // Forgets what the display shows, so the next Show draws everything.
    virtual void InvalidateDisplay() = 0;
    // Whether a key waits; never blocks.
    virtual bool KeyWaiting() = 0;
    // Waits for the next key (showing the grid first).
    virtual KeyCode TakeKey() = 0;
    virtual void SetCursor(int row0, int col0, CursorShape shape) = 0;
    virtual void Bell() = 0;
    // Asks for a screen of this many rows; the grid then has the size the
    // display really has. False when the size did not change.
    virtual bool RequestRows(int rows) = 0;
    // Shows the screen the user had before the editor until a key is pressed.
    virtual void ShowUserScreenUntilKey() = 0;
    // Gives the terminal to a child program and takes it back.
    virtual void SuspendForChild() = 0;
    virtual void ResumeAfterChild() = 0;
};

extern Backend* ActiveBackend;

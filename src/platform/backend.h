// The seam to the operating system's screen and keyboard.
//
// Two backends implement it: the terminal (the normal case) and headless (an
// in-memory grid and a key queue, for --headless and every test). The video
// layer writes the cell grid; the backend shows it, always as the difference
// from what is already shown.
#pragma once

#include "base/key_event.h"

#include <cstdint>

enum class CursorShape : uint8_t {
    Normal, // the terminal's default (the user's cursor)
    Thin,   // the overwrite editing cursor: an underline
    Tall,   // the insert (or BlockCursor) editing cursor: a block
    Hidden,
};

// Where a backend was last told to put the cursor (0-based) and its shape.
struct CursorPlacement {
    int row0 = 0;
    int col0 = 0;
    CursorShape shape = CursorShape::Normal;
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
    // The cursor as SetCursor last placed it: what a screen dump reports.
    virtual CursorPlacement PlacedCursor() const = 0;
    virtual void Bell() = 0;
    // Asks for a screen of this many rows; the grid then has the size the
    // display really has. False when the size did not change.
    virtual bool RequestRows(int rows) = 0;
    // While shown, the terminal shows the screen the user had before the
    // editor and nothing of the grid; keys are read as at any other time.
    virtual void ShowUserScreen(bool shown) = 0;
    // Shows that screen until a key is pressed; the key is only consumed.
    void ShowUserScreenUntilKey()
    {
        ShowUserScreen(true);
        TakeKey();
        ShowUserScreen(false);
    }
    // Gives the terminal to a child program and takes it back.
    virtual void SuspendForChild() = 0;
    virtual void ResumeAfterChild() = 0;
    // Between the two: writes a line the user sees above the child's output
    // (the terminal is the user's then; nothing is written without one).
    virtual void WriteToUserScreen(const char* /*text*/) {}
    // Also between the two: puts the user's cursor at the start of a line
    // of its own, unless it already stands in the first column (the child's
    // output may end without a line end).
    virtual void StartUserLine() {}
    // Whether the key TakeKey gave last came inside a bracketed paste: its
    // bytes are text (scan code 0), a line end is Enter.
    virtual bool LastKeyPasted() const { return false; }
    // Under utf8, the character beyond ASCII the key TakeKey gave last
    // typed; 0 for any other key.
    virtual char32_t LastKeyText() const { return 0; }
};

extern Backend* ActiveBackend;

// 0, or 10h when the enhanced keyboard services are in use (set at start-up):
// the grey keys then come with their own codes.
extern uint8_t EnhancedKeyboardInUse;

// Set by a backend when the display changed its size (the grid already has
// the new size); the editor takes it up as a changed geometry and clears it.
// A new size is never a key: a backend takes it up inside the key wait and
// goes on waiting, so it can neither type a character nor answer a question.
extern bool DisplaySizeChanged;

// Run by a backend inside a key wait right after the display changed its
// size, before it shows the screen again: the editor lays itself out anew
// when the wait is one where it can (the main loop's wait for a command),
// clearing DisplaySizeChanged. Elsewhere (a prompt, a question, a box) it
// leaves the flag for the loop's next turn. Null: nothing is laid out here.
extern void (*TakeUpDisplaySize)();

// Run when the editor is ended by SIGTERM or SIGHUP, after the terminal is
// given back and before the exit: keeps what the user would lose. Null when
// there is nothing to do.
extern void (*SaveBeforeForcedExit)();

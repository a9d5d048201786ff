// The headless backend: the screen stays in the cell grid, keys come from a
// queue (a key script, or what a test puts there). Used by --headless and by
// every in-process test.
#pragma once

#include "platform/backend.h"

#include <deque>
#include <initializer_list>
#include <string>

// The keys a headless backend hands out, from the front; a list of bare
// pairs fills it too.
class KeyQueue : public std::deque<TypedKey> {
  public:
    using std::deque<TypedKey>::deque;
    using std::deque<TypedKey>::assign;
    void assign(std::initializer_list<KeyCode> codes)
    {
        clear();
        insert(end(), codes.begin(), codes.end());
    }
};

class HeadlessBackend : public Backend {
  public:
    // Makes a blank grid of the given size. When the keys run out the editor
    // stops at once: the screen goes to `dumpPath` (when not empty) and the
    // process exits with status 2, saving nothing.
    HeadlessBackend(int cols, int rows, std::string dumpPath = "");

    void Show() override;
    void InvalidateDisplay() override;
    bool KeyWaiting() override;
    KeyCode TakeKey() override;
    void SetCursor(int row0, int col0, CursorShape shape) override;
    CursorPlacement PlacedCursor() const override;
    void Bell() override;
    bool RequestRows(int rows) override;
    void ShowUserScreen(bool shown) override;
    void SuspendForChild() override;
    void ResumeAfterChild() override;
    char32_t LastKeyText() const override { return lastText; }

    KeyQueue keys;

    // What a test can look at.
    int cursorRow0 = 0; // 0-based, as last set
    int cursorCol0 = 0;
    CursorShape cursorShape = CursorShape::Normal;
    int bells = 0;     // beeps so far
    int shows = 0;     // times the display was brought up to date
    int childRuns = 0; // times the terminal was handed to a child

  private:
    [[noreturn]] void StopForLackOfKeys();

    std::string dumpPath_;
    char32_t lastText = 0;
};

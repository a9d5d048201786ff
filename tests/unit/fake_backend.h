// A backend for in-process tests of the screen and keyboard layers: the grid
// stays in memory, keys come from a queue, the cursor and beeps are recorded.
#pragma once

#include "platform/backend.h"
#include "platform/cell_grid.h"

#include <deque>

class FakeBackend : public Backend {
  public:
    std::deque<KeyCode> keys;
    int bells = 0;
    int cursorRow0 = 0;
    int cursorCol0 = 0;
    CursorShape shape = CursorShape::Normal;

    void Show() override {}
    void InvalidateDisplay() override {}
    bool KeyWaiting() override { return !keys.empty(); }
    KeyCode TakeKey() override
    {
        // A test that runs out of keys has a fault; Esc ends every wait.
        if (keys.empty())
            return 0x011B;
        KeyCode key = keys.front();
        keys.pop_front();
        return key;
    }
    void SetCursor(int row0, int col0, CursorShape newShape) override
    {
        cursorRow0 = row0;
        cursorCol0 = col0;
        shape = newShape;
    }
    void Bell() override { ++bells; }
    bool RequestRows(int) override { return false; }
    void ShowUserScreenUntilKey() override { TakeKey(); }
    void SuspendForChild() override {}
    void ResumeAfterChild() override {}
};

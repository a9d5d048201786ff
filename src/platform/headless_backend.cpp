#include "platform/headless_backend.h"

#include "platform/cell_grid.h"
#include "platform/screen_dump.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

HeadlessBackend::HeadlessBackend(int cols, int rows, std::string dumpPath)
    : dumpPath_(std::move(dumpPath))
{
    ResizeGrid(cols, rows);
}

void HeadlessBackend::Show()
{
    ++shows;
}

void HeadlessBackend::InvalidateDisplay() {}

bool HeadlessBackend::KeyWaiting()
{
    return !keys.empty();
}

KeyCode HeadlessBackend::TakeKey()
{
    if (keys.empty())
        StopForLackOfKeys();
    Show();
    const TypedKey key = keys.front();
    keys.pop_front();
    lastText = key.text;
    return key.code;
}

void HeadlessBackend::SetCursor(int row0, int col0, CursorShape shape)
{
    cursorRow0 = row0;
    cursorCol0 = col0;
    cursorShape = shape;
}

CursorPlacement HeadlessBackend::PlacedCursor() const
{
    return {cursorRow0, cursorCol0, cursorShape};
}

void HeadlessBackend::Bell()
{
    ++bells;
}

// Behaves like a terminal that honours the resize request, so the line-mode
// commands can be tried without one.
bool HeadlessBackend::RequestRows(int rows)
{
    if (rows < 1 || rows == GridRows)
        return false;
    ResizeGrid(GridCols, rows);
    return true;
}

// There is no user screen to show.
void HeadlessBackend::ShowUserScreen(bool) {}

void HeadlessBackend::SuspendForChild()
{
    ++childRuns;
}

void HeadlessBackend::ResumeAfterChild() {}

// Without keys nobody can ever answer the editor: the run ends here, and
// nothing is saved, so a script that stops early never writes a file.
void HeadlessBackend::StopForLackOfKeys()
{
    if (!dumpPath_.empty())
        WriteScreenDump(dumpPath_.c_str());
    std::fflush(nullptr);
    std::_Exit(2);
}

// What the windows show when a file is quit.
//
// No window may go on showing a file whose buffer is about to be freed. Each
// one showing it is closed or moved to the previous file; reading that file
// can itself quit a file that cannot be opened, which clears the windows of
// that one in turn, so the windows are looked at again until none shows the
// quit file.
#include "base/command_runner.h"
#include "base/settings.h"
#include "display/windows.h"
#include "text/buffer_ring.h"
#include "text/window_ring.h"
#include "windows/window_commands.h"

namespace {

bool AnyWindowShows(uint32_t bufferId)
{
    bool shown = false;
    ForEachWindow([&](const Window& window) { shown = shown || window.view.bufferId == bufferId; });
    return shown;
}

bool WindowExists(uint32_t serial)
{
    bool exists = false;
    ForEachWindow([&](const Window& window) { exists = exists || window.serial == serial; });
    return exists;
}

// The first window from the current one on that shows the buffer becomes
// current; false when none shows it.
bool GoToWindowShowing(uint32_t bufferId)
{
    if (!AnyWindowShows(bufferId))
        return false;
    while (WindowWork.view.bufferId != bufferId)
        SwitchWindow(0);
    return true;
}

void GoToWindow(uint32_t serial)
{
    if (!WindowExists(serial))
        return;
    while (WindowWork.serial != serial)
        SwitchWindow(0);
}

} // namespace

void ClearQuitFileFromWindows(uint32_t deletedId)
{
    // Before the first window there is only the ring: the file before the
    // quit one follows it.
    if (CurrentWindow == NullAddr) {
        SwitchToBuffer(deletedId);
        StepFile(true);
        return;
    }
    // The quit began on the current window's file; a file loaded into the
    // window has not been written to its record yet.
    if (CurrentBuffer.kind == FileKind) {
        WindowWork.buffer = CurrentBufferRecord;
        WindowWork.view = CurrentBufferView();
    }
    uint32_t home = WindowWork.serial;
    // The quit file counts until its buffer goes; another file must remain
    // for a window to move to.
    while (FileCount > 1 && GoToWindowShowing(deletedId)) {
        if (IsOn(Settings.CloseWindowsOnQuit) && WindowCount > 1) {
            const bool closingHome = WindowWork.serial == home;
            CloseWindow();
            // The window that took the closed one's rows stands in for it.
            if (closingHome)
                home = WindowWork.serial;
        } else {
            SwitchToBuffer(deletedId);
            RunCommand(CommandId::PrevFile);
        }
    }
    // Every other file was quit on the way: as when the last file is quit,
    // one window remains, and the next file loaded becomes its file.
    if (AnyWindowShows(deletedId))
        OneWindow();
    GoToWindow(home);
}

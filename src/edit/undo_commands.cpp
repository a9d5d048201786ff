// Undo and Redo: the text store takes the last step back or replays it;
// here the cursor it restores is fitted to the window as it is now.
#include "base/redraw_flags.h"
#include "display/status_message.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/undo_history.h"

#include <algorithm>

namespace {

// The row where it still fits, and a screen column inside the window (the
// window may be narrower than when the step was made).
void FitCursor()
{
    SetRow(CurrentBuffer.cursorRow);
    FileBuffer& buffer = CurrentBuffer;
    const int width = WindowWidth();
    if (buffer.cursorScreenCol < 1 || buffer.cursorScreenCol > width) {
        buffer.cursorScreenCol = std::clamp(buffer.cursorCol, 1, width);
        buffer.scrollOffset = buffer.cursorCol - buffer.cursorScreenCol;
    }
    TextDirty = true;
    StatusDirty = true;
}

int16_t Finish(UndoResult result, const char* nothing)
{
    if (result == UndoResult::Nothing) {
        ShowStatusMessage(nothing);
        KeepMessage = true;
        return 0;
    }
    FitCursor();
    return result == UndoResult::Done ? 1 : 0;
}

} // namespace

int16_t Undo()
{
    return Finish(UndoChange(), "Nothing to undo");
}

int16_t Redo()
{
    return Finish(RedoChange(), "Nothing to redo");
}

/*
 * Drops the old pool, resets the text state, then maps the new pool; Settings.MemoryReserve is
 * read here, so settings must be ready first.
 */
#include "text/text_storage.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/undo_history.h"
#include "text/window_ring.h"

bool InitTextStorage(size_t poolCapacity)
{
    PoolDestroy();
    InitRedrawFlags();
    InitBlockMarks();
    InitBufferRing();
    InitWindowRing();
    InitCurrentLine();
    InitUndoHistory();
    return PoolCreate(Settings.MemoryReserve, poolCapacity);
}

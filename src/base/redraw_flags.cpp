/*
 * Starts with the window and status line due for drawing.
 */
#include "base/redraw_flags.h"

bool TextDirty;
bool LineRedisplay;
bool StatusDirty;

void InitRedrawFlags()
{
    TextDirty = true;
    LineRedisplay = false;
    StatusDirty = true;
}

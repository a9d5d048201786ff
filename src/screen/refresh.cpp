#include "screen/refresh.h"

#include "core/redraw_flags.h"
#include "screen/status_fields.h"

bool TextDirty;
bool LineRedisplay;
bool StatusDirty;
bool KeepMessage;
bool ScreenUpdatesOff;
int HighlightedRow;

void InitRefresh()
{
    TextDirty = true;
    LineRedisplay = false;
    StatusDirty = true;
    KeepMessage = false;
    ScreenUpdatesOff = false;
    HighlightedRow = 0;
    InitStatusFields();
}

/*
 * Holds the shared refresh state and resets it together with the redraw flags and status fields.
 */
#include "screen/refresh.h"

#include "core/redraw_flags.h"
#include "screen/status_fields.h"

bool KeepMessage;
bool ScreenUpdatesOff;
int HighlightedRow;

void InitRefresh()
{
    InitRedrawFlags();
    KeepMessage = false;
    ScreenUpdatesOff = false;
    HighlightedRow = 0;
    InitStatusFields();
}

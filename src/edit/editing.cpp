/*
 * One call runs the five initializers below; InitStamps, for one, resets ReadClock to
 * DosGetDateTime.
 */
#include "edit/editing.h"

#include "edit/box_drawing.h"
#include "edit/cursor.h"
#include "edit/stamps.h"
#include "edit/word_chars.h"
#include "edit/wrap.h"

void InitEditing()
{
    InitCursor();
    InitWordChars();
    InitWrap();
    InitStamps();
    InitBoxDrawing();
}

// The two prompts that move the cursor to a typed line or column. Each keeps
// its last answer as the next one's initial text.
#include "base/redraw_flags.h"
#include "base/text_utils.h"
#include "edit/cursor.h"
#include "files/file_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "ui/prompt_line.h"

namespace {

// Line numbers are 32-bit: nine digits reach every line a file can have.
constexpr int GotoLineSize = 10;
constexpr int GotoColumnSize = 4;

char GotoLineAnswer[GotoLineSize];
char GotoColumnAnswer[GotoColumnSize];

} // namespace

void InitFileCommands()
{
    GotoLineAnswer[0] = '\0';
    GotoColumnAnswer[0] = '\0';
}

int16_t GotoLineNumber()
{
    if (PromptLine("Goto line:", GotoLineAnswer, nullptr, GotoLineSize, true) <= 0)
        return 0;
    // The row stays; the window's first line follows the new line.
    if (!MoveToLine(ParseNumber(GotoLineAnswer)))
        return 0;
    TextDirty = true;
    return 1;
}

int16_t GotoColumn()
{
    if (PromptLine("Goto column:", GotoColumnAnswer, nullptr, GotoColumnSize, true) <= 0)
        return 0;
    if (!SetColumn(ParseNumber(GotoColumnAnswer)))
        return 0;
    TextDirty = true;
    return 1;
}

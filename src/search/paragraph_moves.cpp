// NextParagraph, PrevParagraph and EndParagraph: a paragraph is a run of
// lines that are not blank (empty, or only blanks and tabs).
#include "base/redraw_flags.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "search/search_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_node.h"

namespace {

// PrevParagraph gives up after this many blank lines in a row.
constexpr int MaxBlankLinesUp = 99;

bool CursorLineBlank()
{
    return FirstNonBlank() == 0;
}

// The stored line after the cursor line, read without moving there.
bool NextLineBlank()
{
    const PoolAddr node = Node(CurrentBuffer.currentNode)->next;
    const uint8_t* text = NodeText(node);
    for (int i = 0; i < NodeLength(node); ++i) {
        if (text[i] != ' ' && text[i] != '\t')
            return false;
    }
    return true;
}

bool OnLastLine()
{
    return CurrentBuffer.currentLineNumber >= CurrentBuffer.lineCount;
}

void ToFirstNonBlank()
{
    SetColumn(FirstNonBlank());
}

} // namespace

int16_t NextParagraph()
{
    TextDirty = true;
    while (!CursorLineBlank()) {
        if (!StepDown())
            return 0;
    }
    while (CursorLineBlank()) {
        if (!StepDown())
            return 0;
    }
    ToFirstNonBlank();
    return 1;
}

int16_t PrevParagraph()
{
    TextDirty = true;
    if (!CursorLineBlank() && !StepUp())
        return 0;
    for (int blanks = 0; CursorLineBlank(); ++blanks) {
        if (blanks >= MaxBlankLinesUp || !StepUp())
            return 0;
    }
    for (;;) {
        if (!StepUp())
            return 1; // the paragraph starts on line 1: the column stays
        if (CursorLineBlank()) {
            StepDown();
            ToFirstNonBlank();
            return 1;
        }
    }
}

int16_t EndParagraph()
{
    TextDirty = true;
    while (CursorLineBlank()) {
        if (!StepDown())
            return 0;
    }
    while (!OnLastLine() && !NextLineBlank())
        StepDown();
    EndLine();
    return 1;
}

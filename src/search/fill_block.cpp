// FillBlock: every column of the block set to one character.
#include "search/fill_block.h"

#include "base/redraw_flags.h"
#include "edit/cursor.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_node.h"
#include "ui/prompt_line.h"

#include <algorithm>
#include <cstring>

char FillCharacter[FillTextSize];

void InitFillBlock()
{
    std::strcpy(FillCharacter, " ");
}

namespace {

// The columns filled on a block line. A line block, and the inner lines of a
// character block, are filled out to the longest line there can be.
struct FillColumns {
    int left;
    int right;
};

FillColumns FillColumnsOf(int32_t line)
{
    const bool column = BlockKind == ColumnBlock;
    const int left = column || line == BlockBeginLine ? BlockBeginCol : 1;
    const bool endsHere = column || (BlockKind != LineBlock && line == BlockEndLine);
    const int right = endsHere ? std::min(BlockEndCol - 1, MaxLineLength) : MaxLineLength;
    return {left, right};
}

} // namespace

int16_t FillBlock()
{
    if (!BlockHere())
        return 0;
    char answer[FillTextSize] = {};
    char kept[FillTextSize];
    std::strcpy(kept, FillCharacter);
    if (PromptLine("Fill block with:", answer, FillCharacter, FillTextSize, false) != 1) {
        // Only a character entered becomes the next offer.
        std::strcpy(FillCharacter, kept);
        return 0;
    }
    const uint8_t ch = uint8_t(answer[0]);
    const ColumnSnapshot column = SaveColumn();
    const int32_t cursorLine = CurrentBuffer.currentLineNumber;

    MoveToLine(BlockBeginLine);
    for (int32_t line = BlockBeginLine;; ++line) {
        const FillColumns fill = FillColumnsOf(line);
        EnsureLine();
        SetCursorColumn(fill.left);
        PadToCursor();
        if (fill.left <= fill.right)
            PutCharRepeat(fill.right - fill.left + 1, ch);
        LineDirty = true;
        if (line >= BlockEndLine || !MoveDown())
            break;
    }

    MoveToLine(cursorLine);
    RestoreColumn(column);
    TextDirty = true;
    return 1;
}

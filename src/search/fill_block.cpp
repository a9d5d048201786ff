// FillBlock: every column of the block set to one character.
#include "search/fill_block.h"

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "search/search_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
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
    // One character: under cp437 one byte, under utf8 the bytes of one.
    const int room = Utf8Text() ? FillTextSize : 2;
    const int length = PromptLine("Fill block with:", answer, FillCharacter, room, false);
    const auto* typed = reinterpret_cast<const uint8_t*>(answer);
    if (length < 1 || CharBytesAt(typed, length) != length) {
        // Only a character entered becomes the next offer.
        std::strcpy(FillCharacter, kept);
        return 0;
    }
    TextChar columns[2] = {}; // room for a wide one
    BytesToColumns(typed, length, columns, 2);
    const TextChar ch = columns[0];
    const ColumnSnapshot column = SaveColumn();
    const int32_t cursorLine = CurrentBuffer.currentLineNumber;

    MoveToLine(BlockBeginLine);
    for (int32_t line = BlockBeginLine;; ++line) {
        const FillColumns fill = FillColumnsOf(line);
        EnsureLine();
        SetCursorColumn(fill.left);
        PadToCursor();
        // A wide character fills two columns at a time; an odd one left
        // over takes a blank.
        const int columns = fill.right - fill.left + 1;
        const int width = ColumnsOf(ch);
        if (columns > 0)
            PutCharRepeat(columns / width, ch);
        if (columns > 0 && columns % width != 0)
            PutChar(' ');
        LineDirty = true;
        if (line >= BlockEndLine || !MoveDown())
            break;
    }

    MoveToLine(cursorLine);
    RestoreColumn(column);
    TextDirty = true;
    return 1;
}

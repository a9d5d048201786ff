// Indentation of whole lines: aligning with the line above, centring, and
// shifting the cursor line or the block's lines by one column.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/cursor_in_block.h"
#include "edit/edit_commands.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"

#include <algorithm>

namespace {

// How far AlignIndent looks up for a line that is not blank.
constexpr int ReferenceSearchLines = 100;

// The lines a shift or a centring works on, and the columns of a column block.
struct LineRange {
    int32_t first;
    int32_t last;
    bool columns; // only the block's columns move
    int left;
    int right; // exclusive for shifts (the block's end column)
};

LineRange ShiftRange()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    if (!LineInBlock()) {
        return {line, line, false, 1, 1};
    }
    int32_t last = BlockEndLine;
    // A character block that ends in column 1 holds nothing of its last line.
    if ((BlockKind == InclusiveCharBlock || BlockKind == CharBlock) && BlockEndCol == 1) {
        --last;
    }
    bool columns = BlockKind == ColumnBlock;
    return {BlockBeginLine, last, columns, BlockBeginCol, BlockEndCol};
}

void ShiftLineLeft(const LineRange& range)
{
    if (!range.columns) {
        SetColumn(1);
        DeleteChar();
        return;
    }
    // The text right of the block keeps its place.
    if (CurrentLine.length >= range.right) {
        SetColumn(range.right);
        InsChar(' ');
    }
    SetColumn(range.left);
    DeleteChar();
}

void ShiftLineRight(const LineRange& range)
{
    if (!range.columns) {
        SetColumn(1);
        InsChar(' ');
        return;
    }
    // The block's last column gives way to the blank inserted at its start.
    if (CurrentLine.length >= range.right - 1) {
        SetColumn(range.right - 1);
        DeleteChar();
    }
    SetColumn(range.left);
    InsChar(' ');
}

int16_t Shift(void (*shiftLine)(const LineRange&))
{
    int32_t line = CurrentBuffer.currentLineNumber;
    int col = CurrentBuffer.cursorCol;
    int row = CurrentBuffer.cursorRow;
    if (!EnsureLine()) {
        return 0;
    }
    SettleBlock();
    LineRange range = ShiftRange();
    MoveToLine(range.first);
    for (int32_t at = range.first; at <= range.last; ++at) {
        SetColumn(1);
        shiftLine(range);
        if (!CommitLine() || !MoveDown()) {
            break;
        }
    }
    MoveToLine(line);
    SetColumn(col);
    CurrentBuffer.cursorRow = row;
    TextDirty = true;
    return 1;
}

} // namespace

int16_t ShiftLeft()
{
    return Shift(ShiftLineLeft);
}

int16_t ShiftRight()
{
    return Shift(ShiftLineRight);
}

int16_t CenterLine()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    int col = CurrentBuffer.cursorCol;
    int32_t first = line;
    int32_t last = line;
    int left = 1;
    int right = int(Settings.RightMargin);
    if (CursorInBlock() && (BlockKind == LineBlock || BlockKind == ColumnBlock)) {
        first = BlockBeginLine;
        last = BlockEndLine;
        if (BlockKind == ColumnBlock) {
            left = BlockBeginCol;
            right = BlockEndCol - 1;
        }
    }
    if (right <= left || !EnsureLine()) {
        return 0;
    }
    int middle = (left + right) / 2;
    MoveToLine(first);
    for (int32_t at = first; at <= last; ++at) {
        int firstNonBlank = FirstNonBlank();
        int shift = (firstNonBlank + TrimmedLength()) / 2 - middle;
        SetColumn(1);
        if (shift > 0) {
            // Only leading blanks go.
            DeleteChars(std::min(shift, firstNonBlank - 1));
        } else if (shift < 0) {
            InsCharRepeat(-shift, ' ');
        }
        if (!MoveDown()) {
            break;
        }
    }
    MoveToLine(line);
    SetColumn(col);
    TextDirty = true;
    return 1;
}

int16_t AlignIndent()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    int ownIndent = FirstNonBlank();
    int aboveIndent = 0;
    if (ownIndent != 0) {
        for (int up = 0; aboveIndent == 0 && up < ReferenceSearchLines && MoveUp(); ++up) {
            aboveIndent = FirstNonBlank();
        }
        if (CurrentBuffer.currentLineNumber != line) {
            MoveToLine(line);
        }
    }
    if (aboveIndent == 0) {
        return StepDown();
    }
    int col = CurrentBuffer.cursorCol;
    int shift = aboveIndent - ownIndent;
    SetColumn(1);
    if (shift > 0) {
        InsCharRepeat(shift, ' ');
    } else if (shift < 0) {
        DeleteChars(-shift);
    }
    SetColumn(col);
    StepDown();
    return 1;
}

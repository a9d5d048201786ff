#include "edit/undelete.h"

#include "base/redraw_flags.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_node.h"

#include <cstring>

bool StoreUndeleteLine(const uint8_t* text, int length)
{
    if (CurrentBuffer.undeleteBuffer == NullAddr) {
        return true;
    }
    return AppendLineTo(uint16_t(length), text, CurrentBuffer.undeleteBuffer);
}

int16_t UnDeleteLine()
{
    if (CurrentBuffer.undeleteBuffer == NullAddr) {
        return 0;
    }
    FileBuffer& stack = BufferAt(CurrentBuffer.undeleteBuffer);
    if (stack.lineCount == 0) {
        return 0;
    }
    PoolAddr entry = stack.currentNode;
    uint16_t stored = Node(entry)->length;
    int length = stored & 0x7FFF;
    uint8_t text[MaxLineBytes];
    std::memcpy(text, NodeText(entry), size_t(length));

    if (stored & FragmentFlag) {
        if (!EnsureLine()) {
            return 0;
        }
        // The restored piece stands after the cursor, which stays put.
        ColumnSnapshot column = SaveColumn();
        InsChars(text, length);
        RestoreColumn(column);
    } else if (CurrentBuffer.currentNode == NullAddr) {
        // The line after the end is only where the cursor stands: the
        // restored line takes its place instead of going above an empty line
        // made for it.
        CurrentLine.length = BytesToColumns(text, length, CurrentLine.text, MaxLineLength);
        LineDirty = true;
        if (!CommitLine()) {
            LoadLine();
            return 0;
        }
        TextDirty = true;
    } else {
        // When the line cannot be made the entry stays, so the text is not lost.
        if (!InsertLineBefore(length, text)) {
            return 0;
        }
        TextDirty = true;
        MoveUp();
    }
    // The entry before the newest becomes the stack's current line.
    stack.currentNode = Node(entry)->prev;
    --stack.currentLineNumber;
    NodeUnlink(entry);
    --stack.lineCount;
    return 1;
}

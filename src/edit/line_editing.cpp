// Whole-line editing: new lines, deletion, duplication, splitting and
// joining, and giving up the changes of the cursor line.

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "edit/tabs.h"
#include "edit/undelete.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_list.h"

#include <algorithm>
#include <cstring>

namespace {

// How far Return and AlignIndent look up for a line that is not blank.
constexpr int ReferenceSearchLines = 100;

bool IsCharKind(uint8_t kind)
{
    return kind == InclusiveCharBlock || kind == CharBlock;
}

// The last brace before `limit` (exclusive, 1-based) in the CurrentLine is "{".
bool OpensBrace(int limit)
{
    for (int col = std::min(limit, CurrentLine.length + 1) - 1; col >= 1; --col) {
        TextChar ch = CurrentLine.text[col - 1];
        if (ch == '{' || ch == '}') {
            return ch == '{';
        }
    }
    return false;
}

// The marks on the cursor line follow the text that SplitLine moves down.
void SplitBlockMarks(int col)
{
    if (BlockBufferId != CurrentBuffer.id) {
        return;
    }
    int32_t line = CurrentBuffer.currentLineNumber;
    bool charKind = IsCharKind(BlockKind);
    bool columnKind = BlockKind == ColumnBlock;
    if (BlockBeginLine == line && (charKind || columnKind) && col <= BlockBeginCol) {
        ++BlockBeginLine;
        if (charKind) {
            BlockBeginCol = BlockBeginCol - col + 1;
        }
    }
    if (BlockEndLine == line &&
        ((charKind && col < BlockEndCol) || (columnKind && col <= BlockEndCol))) {
        ++BlockEndLine;
        if (charKind) {
            BlockEndCol = BlockEndCol - col + 1;
        }
    }
    // A marking goes on from the text where it started.
    if (AnchorLine == line && (charKind || columnKind) && col <= AnchorCol) {
        ++AnchorLine;
        if (charKind) {
            AnchorCol = AnchorCol - col + 1;
        }
    }
}

// One mark as JoinLine moves `taken` characters of the next line up behind
// the `joinedLength` characters of the cursor line. When the whole next line
// went, every mark below moves up a line and a character mark on the joined
// line follows its text. When part of the next line stays, only the lines'
// contents change: a character mark in the moved part goes up with it, one
// in the rest moves left by what went; lines further down keep their numbers.
void JoinMark(int32_t& markLine, int& markCol, int32_t line, int joinedLength, int taken,
              bool wholeLine)
{
    bool charKind = IsCharKind(BlockKind);
    if (wholeLine) {
        if (markLine > line && --markLine == line && charKind) {
            markCol += joinedLength;
        }
        return;
    }
    if (markLine != line + 1 || !charKind) {
        return;
    }
    if (markCol <= taken) {
        markLine = line;
        markCol += joinedLength;
    } else if (markCol != BlockEndOfLine) {
        markCol -= taken;
    }
}

void JoinBlockMarks(int32_t line, int joinedLength, int taken, bool wholeLine)
{
    if (BlockBufferId != CurrentBuffer.id) {
        return;
    }
    JoinMark(BlockBeginLine, BlockBeginCol, line, joinedLength, taken, wholeLine);
    JoinMark(BlockEndLine, BlockEndCol, line, joinedLength, taken, wholeLine);
    JoinMark(AnchorLine, AnchorCol, line, joinedLength, taken, wholeLine);
    BlockValid = BlockCheck();
}

} // namespace

int16_t Return()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    if (!EnsureLine()) {
        return 0;
    }
    int indent = 0;
    bool brace = false;
    bool cMode = IsOn(CurrentBuffer.CMode);
    if (cMode || IsOn(Settings.AutoIndent)) {
        bool found = FirstNonBlank() != 0;
        for (int up = 0; !found && up < ReferenceSearchLines && MoveUp(); ++up) {
            found = FirstNonBlank() != 0;
        }
        if (found) {
            bool onCursorLine = CurrentBuffer.currentLineNumber == line;
            if (cMode) {
                brace = OpensBrace(onCursorLine ? CurrentBuffer.cursorCol : MaxLineLength + 1);
            }
            if (IsOn(Settings.AutoIndent) && (onCursorLine || IsOn(Settings.IndentFromAbove))) {
                indent = FirstNonBlank();
            }
        }
        if (CurrentBuffer.currentLineNumber != line) {
            MoveToLine(line);
        }
    }
    if (IsOn(Settings.InsertMode) && !IsOn(Settings.EnterKeepsLine)) {
        // Left of the indentation the blanks stay on the old line.
        if (indent > CurrentBuffer.cursorCol) {
            SetColumn(indent);
        }
        if (!SplitLine()) {
            return 0;
        }
        if (StepDown() && IsOn(Settings.AutoIndent)) {
            SetColumn(1);
            InsCharRepeat(indent - 1, ' ');
        }
    } else {
        if (!StepDown() && !AddLine()) {
            return 0;
        }
        if (IsOn(Settings.AutoIndent) && FirstNonBlank() != 0) {
            indent = FirstNonBlank();
        }
    }
    SetColumn(std::max(indent, 1));
    if (brace) {
        TabInLine();
    }
    return 1;
}

int16_t SplitLine()
{
    int col = CurrentBuffer.cursorCol;
    int count = col <= CurrentLine.length ? CurrentLine.length - col + 1 : 0;
    const StoredPiece rest = StoredFormOf(CurrentLine.text + col - 1, count);
    if (!InsertLineAfter(uint16_t(rest.length), rest.text)) {
        return 0;
    }
    SplitBlockMarks(col);
    DeleteChars(count);
    CommitLine();
    TextDirty = true;
    return 1;
}

int16_t JoinLine()
{
    int32_t line = CurrentBuffer.currentLineNumber;
    if (CurrentLine.length >= MaxLineLength || line >= CurrentBuffer.lineCount) {
        return 0;
    }
    ColumnSnapshot column = SaveColumn();
    uint8_t strip = Settings.StripTrailingSpaces;
    PadToCursor();
    int joinedLength = CurrentLine.length;
    int room = MaxLineLength - joinedLength;

    // The padding up to the cursor is part of the joined text.
    Settings.StripTrailingSpaces = 0;
    if (!MoveDown()) {
        Settings.StripTrailingSpaces = strip;
        RestoreColumn(column);
        return 0;
    }
    int taken = std::min(room, CurrentLine.length);
    // A wide character goes up whole or not at all.
    if (taken < CurrentLine.length &&
        CharStart(CurrentLine.text, CurrentLine.length, taken + 1) <= taken)
        --taken;
    bool wholeLine = CurrentLine.length <= room;
    JoinBlockMarks(line, joinedLength, taken, wholeLine);
    TextChar moved[MaxLineLength];
    std::copy(CurrentLine.text, CurrentLine.text + taken, moved);
    BlockFollowsEdits = false;
    if (!wholeLine) {
        SetColumn(1);
        DeleteChars(taken);
    } else {
        DeleteCurrentLine();
    }
    BlockFollowsEdits = true;

    if (!MoveUp()) {
        // The shortened next line could not be stored: its text goes back.
        SetColumn(1);
        InsChars(moved, taken);
        Settings.StripTrailingSpaces = strip;
        return 0;
    }
    std::copy(moved, moved + taken, CurrentLine.text + CurrentLine.length);
    CurrentLine.length += taken;
    if (taken > 0) {
        LineDirty = true;
        LineRedisplay = true;
    }
    Settings.StripTrailingSpaces = strip;
    CommitLine();
    RestoreColumn(column);
    TextDirty = true;
    return 1;
}

int16_t DeleteLine()
{
    bool realLine = CurrentBuffer.currentLineNumber <= CurrentBuffer.lineCount;
    const StoredPiece line = StoredFormOf(CurrentLine.text, CurrentLine.length);
    if ((realLine || CurrentLine.length > 0) && !StoreUndeleteLine(line.text, line.length)) {
        return 0;
    }
    bool deleted = DeleteCurrentLine();
    LoadLine();
    if (!deleted) {
        return 0;
    }
    TextDirty = true;
    return 1;
}

int16_t AddLine()
{
    if (!InsertLineAfter(0, nullptr)) {
        return 0;
    }
    if (!StepDown()) {
        return 0;
    }
    TextDirty = true;
    return 1;
}

int16_t InsertLine()
{
    if (!InsertLineBefore(0, nullptr)) {
        return 0;
    }
    // The row stays: the new empty line takes the cursor's row.
    MoveUp();
    TextDirty = true;
    return 1;
}

int16_t DupLine()
{
    const StoredPiece line = StoredFormOf(CurrentLine.text, CurrentLine.length);
    if (!InsertLineAfter(uint16_t(line.length), line.text)) {
        return 0;
    }
    StepDown();
    TextDirty = true;
    return 1;
}

int16_t UndoCursorline()
{
    LineDirty = false;
    LoadLine();
    LineRedisplay = true;
    return 1;
}

#include "search/find_match.h"

#include "base/loop_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/unicode.h"
#include "display/refresh.h"
#include "display/video.h"
#include "display/windows.h"
#include "edit/cursor.h"
#include "edit/cursor_in_block.h"
#include "edit/word_chars.h"
#include "search/match_text.h"
#include "search/regex_match.h"
#include "search/search_state.h"
#include "search/text_index.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_node.h"
#include "ui/messages.h"

#include <algorithm>

namespace {

// Where the cursor line is in the list. The scan walks the list without
// changing it, so the walk back to the starting line is one assignment, also
// from a million lines away and for the line after the end.
struct LineBookmark {
    int32_t number;
    PoolAddr node;
};

LineBookmark MarkCursorLine()
{
    return {CurrentBuffer.currentLineNumber, CurrentBuffer.currentNode};
}

void ReturnToLine(const LineBookmark& mark)
{
    CurrentBuffer.currentLineNumber = mark.number;
    CurrentBuffer.currentNode = mark.node;
}

// The stored text of the line the list stands on; none after the end.
struct StoredLine {
    const uint8_t* text;
    int length;
};

StoredLine CursorStoredLine()
{
    const PoolAddr node = CurrentBuffer.currentNode;
    const int32_t line = CurrentBuffer.currentLineNumber;
    if (node == NullAddr || line < 1 || line > CurrentBuffer.lineCount)
        return {nullptr, 0};
    return {NodeText(node), NodeLength(node)};
}

// The lines the scan starts and stops on. False when the search
// cannot start (the reason was shown) or, after a move to the block's next
// line, found the cursor outside the block (nothing shown yet).
struct ScanLines {
    int32_t start;
    int32_t stop;
};

enum class StartResult { Start, Failed, NotFound };

StartResult FindScanLines(bool back, bool again, bool global, ScanLines& lines)
{
    const int32_t cursorLine = CurrentBuffer.currentLineNumber;
    if (!Flag(LocalFlag)) {
        lines.start = cursorLine;
        lines.stop = back ? 1 : CurrentBuffer.lineCount;
        if (global)
            lines.start = back ? CurrentBuffer.lineCount : 1;
        return StartResult::Start;
    }
    if (!BlockHere()) {
        ShowErrorBox("Block not marked");
        return StartResult::Failed;
    }
    lines.stop = back ? BlockBeginLine : BlockEndLine;
    if (again && !CursorInBlock()) {
        if (!LineInBlock()) {
            ShowErrorBox("Cursor not in block");
            return StartResult::Failed;
        }
        // A repeat from beside the block's part of a line: a part the cursor
        // has not reached is searched from the cursor (a backward replace goes
        // on from past the end of the line above, a forward one from column 1
        // of the line below); a part it has passed sends the search on to the
        // next line's part.
        const int col = CurrentBuffer.cursorCol;
        if (back ? col > BlockRightLimit(cursorLine) : col < BlockLeftLimit(cursorLine)) {
            lines.start = cursorLine;
            return StartResult::Start;
        }
        if (back ? MoveUp() : MoveDown()) {
            const int32_t line = CurrentBuffer.currentLineNumber;
            SetColumn(back ? BlockRightLimit(line) : BlockLeftLimit(line));
            lines.start = line;
        }
        return CursorInBlock() ? StartResult::Start : StartResult::NotFound;
    }
    if (!CursorInBlock() || global)
        lines.start = back ? BlockEndLine : BlockBeginLine;
    else
        lines.start = cursorLine;
    return StartResult::Start;
}

// An occurrence: `count` characters from character `at` (1-based), and the
// display columns it covers, from the first cell of its first character to
// the last cell of its last: a tab in it is as wide as it is shown.
struct Occurrence {
    int at = 0;
    int count = 0;
    int first = 0;
    int last = 0;
};

// The character that starts at byte `index` (0-based) of the line's first
// `limit` bytes; a blank past them.
TextChar CharAtIndex(const StoredLine& line, int index, int limit)
{
    if (index >= limit)
        return ' ';
    int bytes = 0;
    return StoredCharAt(line.text + index, limit - index, bytes);
}

// Whether an occurrence in characters ..limit of the line passes the
// Whole-words and Local tests.
bool Acceptable(const StoredLine& line, const Occurrence& found, int limit, int32_t lineNumber)
{
    const int d = found.at;
    if (!TakesWholeCharacters(line.text, line.length, found.at, found.count))
        return false;
    if (Flag(WholeWordsFlag)) {
        // Literal text tests no character past the part searched; a pattern's
        // match ends at a word boundary of the line, also at the cursor that
        // stops a backward search.
        const int edge = Flag(RegexFlag) ? line.length : limit;
        if (d > 1 && IsWordChar(StoredCharBefore(line.text, d - 1)))
            return false;
        if (d + found.count <= edge && IsWordChar(CharAtIndex(line, d + found.count - 1, edge)))
            return false;
    }
    if (Flag(LocalFlag) &&
        (found.first < BlockLeftLimit(lineNumber) || found.last > BlockRightLimit(lineNumber)))
        return false;
    // Tabs shown wide can carry text past the last column the cursor reaches:
    // such an occurrence can be neither shown nor replaced.
    return found.last <= MaxLineLength;
}

enum class Scan { Found, None, TooComplex };

// Walks along one line's candidates, which begin at rising indexes. Where a
// byte is a column, as on most lines and up to a tab or a letter beyond
// ASCII on the others, none is needed.
struct LineWalks {
    ColumnWalk first;
    ColumnWalk last;
    int plain = -1; // OneByteColumns of the line, once a candidate needs it
};

// The next occurrence of the search string or pattern that starts at
// character `from` or later and ends by `limit`; an empty match of a pattern
// may start up to `lastStart`.
Scan NextOccurrence(const StoredLine& line, int from, int limit, int lastStart, bool ignoreCase,
                    LineWalks& walks, Occurrence& found)
{
    if (!Flag(RegexFlag)) {
        found.at =
            from <= limit ? MatchLiteral(line.text, from, limit, ignoreCase, found.count) : 0;
    } else {
        // The line after the end has no text to match.
        found.at = 0;
        if (line.text != nullptr && from <= lastStart) {
            const RegexResult result =
                MatchRegex(line.text, line.length, from, limit, found.at, found.count);
            if (result == RegexResult::TooComplex)
                return Scan::TooComplex;
            if (result == RegexResult::None || found.at > lastStart)
                found.at = 0;
        }
    }
    if (found.at == 0)
        return Scan::None;
    if (walks.plain < 0)
        walks.plain = OneByteColumns(line.text, line.length);
    if (found.at + found.count - 1 <= walks.plain) {
        found.first = found.at;
        found.last = found.at + found.count - 1;
        return Scan::Found;
    }
    const int before = walks.first.ColumnOf(found.at - 1);
    found.first = before + 1;
    // The end lies at or past the start: its walk goes on from there. The
    // two walks share the line, so only where the first stands is copied,
    // its column from what ColumnOf returned: reading back at once the
    // fields ColumnOf has just stored, in one wider load, stalls the
    // processor.
    if (walks.last.index < walks.first.index) {
        walks.last.index = walks.first.index;
        walks.last.column = before;
    }
    found.last = walks.last.ColumnOf(found.at + found.count - 1);
    return Scan::Found;
}

void ReportNotFound(bool replacing)
{
    if (Interrupted) {
        ShowErrorBox("INTERRUPTED");
        return;
    }
    if (replacing)
        return;
    ShowStatusMessage(JoinMessage({SearchString, " Not found."}));
    if (IsOn(Settings.Sound))
        Beep();
    KeepMessage = true;
}

} // namespace

int BlockLeftLimit(int32_t line)
{
    if (BlockKind == ColumnBlock || line == BlockBeginLine)
        return BlockBeginCol;
    return 1;
}

int BlockRightLimit(int32_t line)
{
    const bool charBlock = BlockKind == InclusiveCharBlock || BlockKind == CharBlock;
    if (BlockKind == ColumnBlock || (charBlock && line == BlockEndLine))
        return BlockEndCol - 1;
    return MaxLineLength;
}

void ShowFoundHighlight(int length)
{
    RefreshWindow();
    if (ScreenUpdatesOff)
        return;
    const uint8_t saved = DrawColor;
    const int screenCol = CurrentBuffer.cursorScreenCol;
    WindowTextOutput();
    SetWritePosition(screenCol, CurrentBuffer.cursorRow);
    SetAttributes(Settings.FoundColor, std::min(length, WindowWidth() - screenCol + 1));
    PlaceCursor(screenCol, CurrentBuffer.cursorRow);
    DrawColor = saved;
}

bool FindMatch(int offset, bool again)
{
    const int length = SearchLength;
    if (length == 0)
        return false;
    const bool regex = Flag(RegexFlag);
    if (regex && !PrepareRegex())
        return false;
    const bool back = Flag(BackFlag);
    const bool global = Flag(GlobalFlag) && !again;
    const bool ignoreCase = Flag(IgnoreCaseFlag) || Flag(UpperLowerFlag);
    const bool replacing = LastSearchKind == ReplaceSearch;

    // The scan reads the stored text, so the cursor line's changes go there
    // first; a line that cannot be stored keeps the cursor where it is.
    if (!CommitLine())
        return false;
    const LineBookmark home = MarkCursorLine();
    const ColumnSnapshot homeColumn = SaveColumn();
    const int tabWidth = StoredTabWidth();
    const StoredLine cursorText = CursorStoredLine();
    const int cursorIndex =
        CursorTextIndex(cursorText.text, cursorText.length, CurrentBuffer.cursorCol, tabWidth);
    // Past the character under the cursor: under utf8 all its bytes.
    if (offset == 1 && cursorIndex <= cursorText.length)
        offset =
            CharBytesAt(cursorText.text + cursorIndex - 1, cursorText.length - cursorIndex + 1);
    // The fewest bytes a match of literal text takes.
    int shortest = length;
    if (!regex && Utf8Text() && ignoreCase) {
        PrepareFoldedPattern();
        shortest = FoldedPatternLength();
    }

    ScanLines lines{};
    StartResult started = FindScanLines(back, again, global, lines);
    if (started == StartResult::Failed)
        return false;
    bool found = false;
    bool tooComplex = false;
    Occurrence match;
    if (started == StartResult::Start) {
        if (!replacing)
            ShowStatusMessage(JoinMessage({"Searching for: ", SearchString}));
        LineGoto(lines.start);

        // The part of the first line to look in.
        StoredLine line = CursorStoredLine();
        int from = cursorIndex + offset;
        int limit = line.length;
        // A pattern may match the empty text just past the line's last
        // character. Backward, the empty text at the cursor is taken only by
        // a run starting there, never by a search moving on from it.
        int lastStart = limit + 1;
        const bool onCursorLine = lines.start == home.number;
        if (!onCursorLine || global)
            from = 1;
        if (back && onCursorLine && !global) {
            limit = std::min(cursorIndex - 1, line.length);
            lastStart = std::min(limit == line.length ? limit + 1 : limit, cursorIndex - offset);
            from = 1;
        }

        // Line by line towards the stop line: forward, the first match the
        // options accept; backward, the last accepted match on its line. The
        // walks find where candidates begin and end on the screen.
        LineWalks walks{{line.text, tabWidth, 0, 0, line.length},
                        {line.text, tabWidth, 0, 0, line.length}};
        Occurrence remembered;
        for (;;) {
            Occurrence next;
            const Scan scan = NextOccurrence(line, from, limit, lastStart, ignoreCase, walks, next);
            if (scan == Scan::TooComplex) {
                tooComplex = true;
                break;
            }
            if (scan == Scan::None) {
                if (remembered.at != 0) {
                    match = remembered;
                    found = true;
                    break;
                }
                const int32_t number = CurrentBuffer.currentLineNumber;
                if (back ? number <= lines.stop : number >= lines.stop)
                    break;
                if (!(back ? LinePrev() : LineNext()) || Interrupted)
                    break;
                line = CursorStoredLine();
                walks = LineWalks{{line.text, tabWidth, 0, 0, line.length},
                                  {line.text, tabWidth, 0, 0, line.length}};
                from = 1;
                limit = line.length;
                lastStart = limit + 1;
                continue;
            }
            from = next.at + 1;
            if (!Acceptable(line, next, limit, CurrentBuffer.currentLineNumber))
                continue;
            // A backward search goes on past this match: its groups are
            // kept now.
            if (regex)
                KeepRegexGroups();
            if (!back) {
                match = next;
                found = true;
                break;
            }
            remembered = next;
            if (!regex && limit - from + 1 < shortest) {
                match = remembered;
                found = true;
                break;
            }
        }
        if (found) {
            FoundLength = match.count;
            FoundIndex = match.at;
            FoundWidth = match.last - match.first + 1;
            LoadLine();
            SetColumn(match.first);
            ShowFoundText(FoundWidth);
            TextDirty = true;
            if (!replacing)
                ShowFoundHighlight(FoundWidth);
            return true;
        }
    }

    // Not found: the cursor goes back where the search started.
    ReturnToLine(home);
    LoadLine();
    RestoreColumn(homeColumn);
    if (tooComplex)
        ShowErrorBox("Pattern too complex");
    else
        ReportNotFound(replacing);
    return false;
}

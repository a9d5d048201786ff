#include "search/replace_lines.h"

#include "base/loop_state.h"
#include "base/settings.h"
#include "edit/cursor.h"
#include "search/match_text.h"
#include "search/search_state.h"
#include "search/text_index.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/cursor_column.h"
#include "text/follow_edits.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_node.h"

#include <cstring>

namespace {

// The most bytes a line taken has, before and after each replacement: its
// columns are fewer, so the cursor after a replacement stays short of the
// last column, from where the match-by-match run would go on to the next
// line.
constexpr int LongestLine = MaxLineLength - 2;

// A line being changed, made from its stored bytes at its first match.
struct WorkLine {
    uint8_t text[MaxLineLength];
    int length;
};

// The last replacement made: its line, and the match it took.
struct LastReplacement {
    int32_t line = 0;
    PoolAddr node = NullAddr;
    int at = 0; // first byte, 1-based
    int matched = 0;
};

// A line without a tab is stored as the columns show it.
bool TakesLine(const uint8_t* text, int length)
{
    return length <= LongestLine && std::memchr(text, '\t', size_t(length)) == nullptr;
}

// The column where byte `at` (1-based) of a line without a tab stands.
int ColumnAt(const uint8_t* text, int at)
{
    return TextIndexColumn(text, at - 1, 0) + 1;
}

// `line` becomes the `length` bytes of `text` (the line itself, or the
// stored line at its first match) with the replacement in place of
// `matched` bytes, as many columns, at byte `at` (1-based): the block marks
// following as they follow the column edits, trailing blanks stripped as a
// commit strips them.
void Splice(WorkLine& line, const uint8_t* text, int length, int at, int matched,
            const Replacement& replacement)
{
    const int put = replacement.byteCount;
    if (BlockInCurrentBuffer())
        FollowReplacedChars(ColumnAt(text, at), matched, put);
    const int before = at - 1;
    const int after = length - before - matched;
    if (text != line.text)
        std::memcpy(line.text, text, size_t(before));
    std::memmove(line.text + before + put, text + before + matched, size_t(after));
    std::memcpy(line.text + before, replacement.bytes, size_t(put));
    line.length = before + put + after;
    if (IsOn(Settings.StripTrailingSpaces))
        line.length = TrimmedBytes(line.text, line.length);
}

// The cursor and the screen as the match-by-match run leaves them after
// `last`: found, shown, then just after the replacement. The CurrentLine
// holds its line.
void StandAfter(const LastReplacement& last, const Replacement& replacement, int col)
{
    FoundLength = last.matched;
    FoundWidth = last.matched;
    FoundIndex = last.at;
    SetColumn(col);
    ShowFoundText(last.matched);
    if (replacement.count > 0)
        SetCursorColumn(col + replacement.count);
}

} // namespace

bool CanReplaceAlongLines(const Replacement& replacement)
{
    const auto* pattern = reinterpret_cast<const uint8_t*>(SearchString);
    return replacement.plain && OneByteColumns(pattern, SearchLength) == SearchLength &&
           !Flag(RegexFlag) && !Flag(BackFlag) && !Flag(LocalFlag) && !Flag(WholeWordsFlag) &&
           !IsOn(Settings.TabsOut) && CurrentBuffer.Loaded;
}

AlongLines ReplaceAlongLines(const Replacement& replacement, int32_t& count)
{
    const bool ignoreCase = Flag(IgnoreCaseFlag) || Flag(UpperLowerFlag);
    // Otherwise a match is the search string's bytes, or their other case
    // in ASCII: a byte a column, as the search string is.
    const bool foldsBeyondAscii = Utf8Text() && ignoreCase && !FoldsAsAscii();
    const int32_t startLine = CurrentBuffer.currentLineNumber;
    const PoolAddr startNode = CurrentBuffer.currentNode;
    static WorkLine work;
    LastReplacement last;
    AlongLines result = AlongLines::GoOn;
    bool stored = true;
    bool first = true;
    for (;;) {
        const int32_t number = CurrentBuffer.currentLineNumber;
        if (number < 1 || number > CurrentBuffer.lineCount)
            break;
        const uint8_t* text = NodeText(CurrentBuffer.currentNode);
        const int length = NodeLength(CurrentBuffer.currentNode);
        if (!TakesLine(text, length))
            break;
        // The line's matches, each looked for after the last replacement,
        // in the line as that replacement left it.
        int from = first ? CursorTextIndex(text, length, CurrentBuffer.cursorCol, 0) : 1;
        first = false;
        const uint8_t* scan = text;
        int scanLength = length;
        bool changed = false;
        bool handOver = false;
        for (;;) {
            int matched = 0;
            const int at =
                from <= scanLength ? MatchLiteral(scan, from, scanLength, ignoreCase, matched) : 0;
            if (at == 0)
                break;
            if (!TakesWholeCharacters(scan, scanLength, at, matched)) {
                from = at + 1;
                continue;
            }
            // A match beyond a byte a column, or a line that would grow
            // too long, is left to the match-by-match run.
            if ((foldsBeyondAscii && OneByteColumns(scan + at - 1, matched) != matched) ||
                scanLength - matched + replacement.byteCount > LongestLine) {
                handOver = true;
                break;
            }
            Splice(work, scan, scanLength, at, matched, replacement);
            scan = work.text;
            scanLength = work.length;
            changed = true;
            ++count;
            last = {number, NullAddr, at, matched};
            from = at + replacement.byteCount;
            if (ReplaceLimitGiven && count >= ReplaceLimit) {
                result = AlongLines::Limit;
                break;
            }
        }
        if (changed) {
            const bool same =
                work.length == length && std::memcmp(work.text, text, size_t(length)) == 0;
            if (!same && !StoreLineText(work.text, work.length)) {
                // As a replacement that is not stored, the last is not
                // counted.
                --count;
                stored = false;
                result = AlongLines::Failed;
                break;
            }
            last.node = CurrentBuffer.currentNode;
        }
        if (handOver || result == AlongLines::Limit)
            break;
        // An interrupted run is told so by the run's next search.
        if (Interrupted)
            break;
        if (number >= CurrentBuffer.lineCount) {
            result = AlongLines::Ended;
            break;
        }
        LineNext();
    }

    if (last.line == 0) {
        CurrentBuffer.currentLineNumber = startLine;
        CurrentBuffer.currentNode = startNode;
        return result;
    }
    CurrentBuffer.currentLineNumber = last.line;
    if (stored) {
        CurrentBuffer.currentNode = last.node;
        LoadLine();
    } else {
        // The line's changes wait in the CurrentLine, as a failed commit
        // leaves them, for the next commit.
        CurrentLine.length =
            BytesToColumns(work.text, work.length, CurrentLine.text, MaxLineLength);
        LineDirty = true;
    }
    StandAfter(last, replacement, ColumnAt(stored ? NodeText(last.node) : work.text, last.at));
    return result;
}

#include "search/replace_run.h"

#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "input/command_reader.h"
#include "search/find_match.h"
#include "search/regex_match.h"
#include "search/replace_lines.h"
#include "search/replacement.h"
#include "search/search_state.h"
#include "search/text_index.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"
#include "text/line_splice.h"
#include "ui/messages.h"

#include <algorithm>
#include <cctype>
#include <string>

char ReplaceString[SearchTextSize];
int ReplaceLength;

namespace {

enum class Answer { Yes, No, Only, Rest, Quit };

// "Replace (Yes/No/Only/Rest/Quit):" asked over the coloured match; keys
// that answer nothing are read past.
Answer AskReplace(int length)
{
    KeepMessage = true;
    ShowFoundHighlight(length);
    ShowStatusMessage("Replace (Yes/No/Only/Rest/Quit):");
    for (;;) {
        const CommandId command = GetCommand(MessageMode);
        if (command == CommandId::Return)
            return Answer::Yes;
        if (command == CommandId::Escape)
            return Answer::Quit;
        if (command != CommandId::InsertChar)
            continue;
        switch (std::toupper(CurrentEvent.ch)) {
        case 'Y':
            return Answer::Yes;
        case 'N':
            return Answer::No;
        case 'O':
            return Answer::Only;
        case 'R':
        case 'G':
            return Answer::Rest;
        case 'Q':
            return Answer::Quit;
        default:
            break;
        }
    }
}

// The match at the cursor becomes the replacement: the characters both have
// are overwritten, the rest deleted or inserted. The line is edited as it is
// shown, so a tab in the match goes with every column it covers. The cursor
// ends just after the replacement (at most on column 512). Where it can,
// the replacement is spliced into the stored bytes at once.
bool ReplaceAtCursor(const Replacement& replacement)
{
    const TextChar* columns = replacement.columns;
    int length = replacement.count;
    const int matched = FoundWidth;
    // Where tabs are shown as blanks, a tab in the replacement goes in as the
    // blanks it shows, as every tab of a line edited in columns does: as one
    // column it would leave the cursor inside its blanks once shown, where
    // the next search would find it again, and again.
    const int tabWidth = StoredTabWidth();
    TextChar expanded[MaxLineLength];
    if (tabWidth > 0 && std::find(columns, columns + length, TextChar('\t')) != columns + length) {
        const int start = CurrentBuffer.cursorCol - 1;
        int count = 0;
        for (int i = 0; i < length && start + count < MaxLineLength; ++i) {
            if (columns[i] != '\t') {
                expanded[count++] = columns[i];
                continue;
            }
            const int blanks = tabWidth - (start + count) % tabWidth;
            for (int k = 0; k < blanks && start + count < MaxLineLength; ++k)
                expanded[count++] = ' ';
        }
        columns = expanded;
        length = count;
    } else {
        const LineSplice splice{FoundIndex - 1,        FoundLength, matched, replacement.bytes,
                                replacement.byteCount, columns,     length};
        if (CanSpliceCursorLine(splice))
            return SpliceCursorLine(splice);
    }
    // Under utf8 a character need not take as many columns as the one it
    // replaces: the match goes, then the replacement comes in. Where every
    // character of both takes one column, columns pair up as under cp437.
    const int col = CurrentBuffer.cursorCol;
    const int matchedHere = std::clamp(CurrentLine.length - col + 1, 0, matched);
    if (Utf8Text() &&
        !(AllNarrow(columns, length) && AllNarrow(CurrentLine.text + col - 1, matchedHere))) {
        DeleteChars(matched);
        InsChars(columns, length);
        return CommitLine();
    }
    const int common = std::min(matched, length);
    if (matched > length)
        DeleteChars(matched - length);
    PutChars(columns, common);
    if (length > matched)
        InsChars(columns + common, length - matched);
    return CommitLine();
}

// Whether the run can go on to the line above or below: the file has it,
// and a run inside the block keeps to the block's lines.
bool CanGoOnTo(int32_t line)
{
    if (line < 1 || line > CurrentBuffer.lineCount)
        return false;
    return !Flag(LocalFlag) || (line >= BlockBeginLine && line <= BlockEndLine);
}

// Where the next search of the run starts; false when there is no more to
// search.
bool ContinueAfter(int startCol)
{
    const int32_t line = CurrentBuffer.currentLineNumber;
    if (Flag(BackFlag)) {
        // The next backward search covers only what lies before the cursor:
        // from column 1 that is the whole line above.
        SetColumn(startCol);
        if (startCol > 1)
            return true;
        if (!CanGoOnTo(line - 1) || !MoveUp())
            return false;
        EndLine();
        return true;
    }
    if (CurrentBuffer.cursorCol < MaxLineLength)
        return true;
    if (!CanGoOnTo(line + 1) || !MoveDown())
        return false;
    SetColumn(1);
    return true;
}

} // namespace

void InitReplace()
{
    std::fill(std::begin(ReplaceString), std::end(ReplaceString), 0);
    ReplaceLength = 0;
}

int16_t ReplaceRun(bool again)
{
    bool prompting = !Flag(NoPromptFlag) && !ReplaceLimitGiven;
    int32_t returnLine = CurrentBuffer.currentLineNumber;
    int returnCol = CurrentBuffer.cursorCol;
    if (SearchLength == 0)
        return 0;
    ForgetReplacedLine();
    static Replacement replacement;
    if (!Flag(RegexFlag))
        MakeReplacement(replacement);
    bool quit = false;
    bool searchEnded = false;
    int offset = 0;
    int32_t count = 0;
    while (!quit) {
        if (!FindMatch(offset, again)) {
            searchEnded = true;
            break;
        }
        offset = 0;
        again = true;
        if (prompting) {
            returnLine = CurrentBuffer.currentLineNumber;
            returnCol = CurrentBuffer.cursorCol;
            const Answer answer = AskReplace(FoundWidth);
            if (answer == Answer::No) {
                offset = 1;
                continue;
            }
            if (answer == Answer::Quit) {
                quit = true;
                continue;
            }
            quit = answer == Answer::Only;
            prompting = answer != Answer::Rest;
        } else if (count == 0) {
            ShowStatusMessage("Changing...");
        }
        const int startCol = CurrentBuffer.cursorCol;
        const bool keepLine = Flag(RegexFlag) && !Flag(BackFlag);
        if (keepLine)
            KeepLineBeforeReplacing();
        if (Flag(RegexFlag))
            MakeReplacement(replacement);
        if (!ReplaceAtCursor(replacement))
            break;
        if (keepLine)
            MarkReplacementEnd();
        ++count;
        // The next search starts a character on after an empty match, so
        // the same place never matches twice.
        offset = FoundLength == 0 ? 1 : 0;
        if (ReplaceLimitGiven && count >= ReplaceLimit)
            break;
        // Nothing left to search ends the run as a search that finds
        // nothing does.
        const int32_t matchLine = CurrentBuffer.currentLineNumber;
        if (!ContinueAfter(startCol)) {
            searchEnded = true;
            break;
        }
        // On another line the empty match is no longer at the cursor.
        if (CurrentBuffer.currentLineNumber != matchLine)
            offset = 0;
        if (!prompting && CanReplaceAlongLines(replacement)) {
            const AlongLines along = ReplaceAlongLines(replacement, count);
            if (along == AlongLines::Ended) {
                searchEnded = true;
                break;
            }
            if (along != AlongLines::GoOn)
                break;
        }
    }
    ForgetReplacedLine();
    if (searchEnded) {
        if (CurrentBuffer.currentLineNumber != returnLine)
            MoveToLine(returnLine);
        SetColumn(returnCol);
    }
    TextDirty = true;
    KeepMessage = true;
    ShowStatusMessage(JoinMessage({std::to_string(count), " changes made."}));
    return count > 0 ? 1 : 0;
}

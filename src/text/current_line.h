// The CurrentLine: the one line being edited, the current buffer's cursor
// line with its tabs expanded. Character edits change only this copy; the
// node is rewritten (committed) when the cursor leaves the line, another
// buffer or window becomes current, or something reads the line list.
#pragma once

#include "base/text_char.h"
#include "text/line_node.h"

#include <cstdint>

// The columns of the line (text/line_columns.h says what a column holds).
struct LineText {
    TextChar text[MaxLineLength]; // column c is text[c - 1]
    int length;                   // columns, 0..512
};

extern LineText CurrentLine;
extern bool LineDirty; // changed since the last load or commit

// Pieces removed by DeleteChars while a deleting command collects them for
// one undelete entry. Also scratch space for operations that never run
// while a collection is open (joining lines, the file writer).
struct FragmentCollector {
    uint8_t text[MaxLineBytes]; // stored bytes, as the undelete entry keeps them
    int length;
    bool collecting;
};
extern FragmentCollector Collector;

// An empty, clean CurrentLine and a closed collector.
void InitCurrentLine();

// ---- load and commit ----------------------------------------------------------

// Fills the CurrentLine from the cursor line (empty off the text, or when
// the buffer has not been read); clean afterwards.
void LoadLine();
// Writes the CurrentLine back when it is dirty. False only when no node
// could be had ("Out of memory" shown); the change then stays dirty in the
// CurrentLine for the next commit.
bool CommitLine();
// The cursor line's node gets `text` as it is stored (tabs and all); a real
// line only, and the CurrentLine is left as it is. False when no node could
// be had ("Out of memory" shown).
bool StoreLineText(const uint8_t* text, int length);
// On the line after the end, creates the line; every edit calls it first.
bool EnsureLine();
// Commit, move, load. A failed commit keeps the cursor (and the edit) where
// it is.
bool MoveDown();
bool MoveUp();
bool MoveToLine(int32_t line);

// ---- primitives at the cursor column --------------------------------------------
//
// A character takes the columns it needs: under utf8 a wide one two. What
// an overwrite covers of a wide character becomes blanks, so the columns
// after it stay where they are; a deletion takes whole characters.

void PadToCursor();
void PutChar(TextChar ch);
void PutChars(const TextChar* text, int count);
void PutCharRepeat(int count, TextChar ch);
void InsChar(TextChar ch);
void InsChars(const TextChar* text, int count);
// The characters of these bytes, a piece of a line (line_columns.h's
// BytesToColumns): under cp437 each byte one.
void InsChars(const uint8_t* text, int count);
void InsCharRepeat(int count, TextChar ch);
bool DeleteChars(int count);
bool DeleteChar();
// Under utf8: puts a combining mark on the character before the cursor,
// which stays after it. False when no character stands there that can take
// it (a bad byte, a control character, the line's start) or it holds all
// the marks a character can.
bool AddMark(char32_t mark);

// Opens the collector; FlushFragment turns what it holds into one fragment
// entry of the current file's undelete buffer and closes it.
void OpenCollector();
void FlushFragment();

// Length without trailing spaces and tabs.
int TrimmedLength();
// The same for `length` stored bytes whose blanks are spaces and tabs.
int TrimmedBytes(const uint8_t* text, int length);
// Column of the first character that is not a space or tab; 0 when none.
int FirstNonBlank();

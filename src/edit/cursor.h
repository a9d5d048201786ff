// The cursor primitives every editing command moves the cursor with.
//
// The cursor is the current buffer's (line, column) together with its window
// row and screen column; the window's first line and its horizontal scroll
// follow from them (first line = line - row + 1, column = screen column +
// scroll offset). R is the current window's text rows, W its width.
#pragma once

#include "base/text_char.h"
#include "text/file_buffer.h"

#include <cstdint>

// Line, column and row taken before every command (RememberPosition).
extern PositionRecord PositionBeforeCommand;

void InitCursor();

// Column c cut to 1..512; false when that is the cursor column already.
// The screen column follows; past either window edge the view scrolls.
bool SetColumn(int col);
bool StepLeft();
bool StepRight();
// StepRight only while the cursor is inside the line's text.
bool StepRightInText();
// Row cut to 1..R and to the line number; always true.
bool SetRow(int row);
// One line down / up, scrolling the text at the window's edge.
bool StepDown();
bool StepUp();
// The row stays; the window's first line follows.
void MoveToLineColumn(int32_t line, int col);
// Moves the view and the cursor column together by d columns.
void ScrollHorizontal(int delta);
// Under utf8, a cursor a move up or down left on a wide character's tail
// goes to the character's first column (PutCursorOnCharacter; the moves up
// and down take the column back), and a wide character under the cursor in
// the window's last column comes whole into view; the main loop runs it
// before every command.
void KeepCursorOnCharacter();
// Under utf8, a changed cursor line whose characters need more bytes than a
// line holds is stored at once, split between characters (CommitLine), and
// a cursor in the part that went to the line below goes with it; the main
// loop runs it after every command, so no command meets such a line.
void KeepLineInItsBytes();
// Makes n found characters at the cursor visible.
void ShowFoundText(int length);

// Called by the main loop around every command.
void RememberPosition();
void UpdatePrevPosition();

// Moves n lines keeping the row; false when the line did not change.
bool PageDownBy(int32_t count);
bool PageUpBy(int32_t count);

// The window's text rows, width and total rows including its status line.
int WindowRows();
int WindowWidth();
int WindowTotalRows();

// The character under the cursor; a blank beyond the line's end.
TextChar CharAtCursor();
// The character before the cursor (a wide one by its first column); a
// blank at the line's start and beyond its end.
TextChar CharBeforeCursor();

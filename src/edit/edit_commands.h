// The handlers of the editing commands: movement, character and line
// editing, tabs, indentation, wrap, reformat, the mode switches and the
// cursor conditions macros use.
#pragma once

#include <cstdint>

// Movement.
int16_t BeginFile();
int16_t BeginLine();
int16_t BeginWindow();
int16_t CursorKey(); // 3-6: CursorDown, CursorLeft, CursorRight, CursorUp
int16_t EndFile();
int16_t EndLine();
int16_t EndWindow();
int16_t HalfPageDown();
int16_t HalfPageUp();
int16_t LineDown();
int16_t LineUp();
int16_t ScrollToBottom();
int16_t ScrollToCenter();
int16_t ScrollToTop();
int16_t PageDown();
int16_t PageUp();
int16_t PrevPosition();
int16_t ScreenLeft();
int16_t ScreenRight();
int16_t ScrollDown();
int16_t ScrollUp();
int16_t WordLeft();
int16_t WordRight();
int16_t WordSetFileName();
int16_t WordSetNormal();
int16_t GotoFirstNonBlank();

// Characters and words.
int16_t InsertChar();
int16_t Backspace();
int16_t DelChar();
int16_t DelLtWord();
int16_t DelRtWord();
int16_t DelToEol();
int16_t CopyCharAbove();
int16_t InsertDate();
int16_t InsertTime();
int16_t InsertFileName();

// Lines.
int16_t Return();
int16_t AddLine();
int16_t AlignIndent();
int16_t DeleteLine();
int16_t DupLine();
int16_t InsertLine();
int16_t JoinLine();
int16_t SplitLine();
int16_t UnDeleteLine();
int16_t UndoCursorline();
int16_t CenterLine();

// Undo and redo of whole steps.
int16_t Undo();
int16_t Redo();

// Tabs, indentation, wrap and reformat.
int16_t Tab();
int16_t BackTab();
int16_t ShiftLeft();
int16_t ShiftRight();
int16_t SetPtabWidth();
int16_t SetCtabWidth();
int16_t SetRightMargin();
int16_t ReformatParagraph();

// Mode switches.
int16_t ToggleInsert();
int16_t ToggleIndent();
int16_t ToggleWordwrap();
int16_t ToggleEnterMatching();
int16_t ToggleBackups();
int16_t ToggleSmartTabs();
int16_t ToggleTabsOut();
int16_t ToggleTabsExpand();
int16_t ToggleSwap();
int16_t InsertOn();
int16_t AutoIndentOn();
int16_t WordWrapOn();

// Tests for macros: 1 when the cursor stands so.
int16_t IfBeginLine();
int16_t IfPastEndLine();
int16_t IfBlankLine();
int16_t IfLastLine();
int16_t IfFirstLine();
int16_t IfInBlock();

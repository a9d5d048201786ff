// Every editor command, in id order: X(id, Name, Handler).
//
// Macros and macro files store these ids, so a command never changes its
// number. The enum and the dispatch table are both generated from this one
// list so they cannot drift apart. Several ids share a handler: the four
// cursor keys (3-6) share CursorKey, which branches on CurrentEvent.command,
// the three window resizes (85, 90, 153) ResizeWindow, and the reserved and
// reader-handled ids DoNothing.
#pragma once

// clang-format off
#define TAVLO_COMMANDS(X) \
    X(  0, BeginFile, BeginFile) \
    X(  1, BeginLine, BeginLine) \
    X(  2, BeginWindow, BeginWindow) \
    X(  3, CursorDown, CursorKey) \
    X(  4, CursorLeft, CursorKey) \
    X(  5, CursorRight, CursorKey) \
    X(  6, CursorUp, CursorKey) \
    X(  7, EndFile, EndFile) \
    X(  8, EndLine, EndLine) \
    X(  9, EndWindow, EndWindow) \
    X( 10, GotoBlockEnd, GotoBlockEnd) \
    X( 11, GotoBlockBegin, GotoBlockBegin) \
    X( 12, GotoLineNumber, GotoLineNumber) \
    X( 13, HalfPageDown, HalfPageDown) \
    X( 14, HalfPageUp, HalfPageUp) \
    X( 15, LineDown, LineDown) \
    X( 16, LineUp, LineUp) \
    X( 17, ScrollToBottom, ScrollToBottom) \
    X( 18, ScrollToCenter, ScrollToCenter) \
    X( 19, ScrollToTop, ScrollToTop) \
    X( 20, AsciiChart, AsciiChart) \
    X( 21, PageDown, PageDown) \
    X( 22, PageUp, PageUp) \
    X( 23, PrevPosition, PrevPosition) \
    X( 24, ScreenLeft, ScreenLeft) \
    X( 25, ScreenRight, ScreenRight) \
    X( 26, ScrollDown, ScrollDown) \
    X( 27, ScrollUp, ScrollUp) \
    X( 28, WordLeft, WordLeft) \
    X( 29, WordRight, WordRight) \
    X( 30, AddLine, AddLine) \
    X( 31, AlignIndent, AlignIndent) \
    X( 32, Backspace, Backspace) \
    X( 33, DelChar, DelChar) \
    X( 34, DeleteLine, DeleteLine) \
    X( 35, DelLtWord, DelLtWord) \
    X( 36, DelRtWord, DelRtWord) \
    X( 37, DelToEol, DelToEol) \
    X( 38, DupLine, DupLine) \
    X( 39, CopyCharAbove, CopyCharAbove) \
    X( 40, InsertChar, InsertChar) \
    X( 41, InsertLine, InsertLine) \
    X( 42, JoinLine, JoinLine) \
    X( 43, Literal, DoNothing) \
    X( 44, Return, Return) \
    X( 45, SplitLine, SplitLine) \
    X( 46, UnDeleteLine, UnDeleteLine) \
    X( 47, AppendToBuffer, AppendToBuffer) \
    X( 48, Copy, Copy) \
    X( 49, CopyBlock, CopyBlock) \
    X( 50, Cut, Cut) \
    X( 51, DeleteBlock, DeleteBlock) \
    X( 52, MarkInclusive, MarkInclusive) \
    X( 53, GetFromBuffer, GetFromBuffer) \
    X( 54, Reserved54, DoNothing) \
    X( 55, MarkBegin, MarkBegin) \
    X( 56, MarkEnd, MarkEnd) \
    X( 57, MarkLine, MarkLine) \
    X( 58, MarkWord, MarkWord) \
    X( 59, MoveBlock, MoveBlock) \
    X( 60, Paste, Paste) \
    X( 61, ShiftLeft, ShiftLeft) \
    X( 62, ShiftRight, ShiftRight) \
    X( 63, StoreToBuffer, StoreToBuffer) \
    X( 64, UnmarkBlock, UnmarkBlock) \
    X( 65, Reserved65, DoNothing) \
    X( 66, ChangeName, ChangeName) \
    X( 67, Load, Load) \
    X( 68, CloseFile, CloseFile) \
    X( 69, FileClose, FileClose) \
    X( 70, CloseAndLoad, CloseAndLoad) \
    X( 71, Exit, Exit) \
    X( 72, GlobalFile, GlobalFile) \
    X( 73, QuitAll, QuitAll) \
    X( 74, GlobalSave, GlobalSave) \
    X( 75, EraseDiskFile, EraseDiskFile) \
    X( 76, NextFile, NextFile) \
    X( 77, QuitFile, QuitFile) \
    X( 78, PrevFile, PrevFile) \
    X( 79, QuitNow, QuitNow) \
    X( 80, ReadFile, ReadFile) \
    X( 81, Reserved81, DoNothing) \
    X( 82, SaveFile, SaveFile) \
    X( 83, WriteBlock, WriteBlock) \
    X( 84, CloseWindow, CloseWindow) \
    X( 85, ResizeA, ResizeWindow) \
    X( 86, SplitWindow, SplitWindow) \
    X( 87, NextWindow, NextWindow) \
    X( 88, OneWindow, OneWindow) \
    X( 89, PrevWindow, PrevWindow) \
    X( 90, ResizeB, ResizeWindow) \
    X( 91, ZoomWindow, ZoomWindow) \
    X( 92, PlayMacro, DoNothing) \
    X( 93, ReadMacro, ReadMacro) \
    X( 94, MacroRecord, MacroRecord) \
    X( 95, WriteMacro, WriteMacro) \
    X( 96, PrintAll, PrintAllCommand) \
    X( 97, PrintBlock, PrintBlockCommand) \
    X( 98, SendFormfeed, SendFormfeedCommand) \
    X( 99, SetPrintLeftMargin, SetPrintLeftMarginCommand) \
    X(100, SetPrintPageLength, SetPrintPageLengthCommand) \
    X(101, SetPtabWidth, SetPtabWidth) \
    X(102, SetCtabWidth, SetCtabWidth) \
    X(103, BackTab, BackTab) \
    X(104, Tab, Tab) \
    X(105, ToggleTabsOut, ToggleTabsOut) \
    X(106, ToggleTabsExpand, ToggleTabsExpand) \
    X(107, Search, Search) \
    X(108, Replace, Replace) \
    X(109, SearchNext, SearchNext) \
    X(110, ToggleBackups, ToggleBackups) \
    X(111, ToggleEnterMatching, ToggleEnterMatching) \
    X(112, ToggleIndent, ToggleIndent) \
    X(113, ToggleInsert, ToggleInsert) \
    X(114, ToggleWordwrap, ToggleWordwrap) \
    X(115, ExecuteProgram, ExecuteProgramCommand) \
    X(116, ToggleBoxDraw, ToggleBoxDraw) \
    X(117, ToggleBoxType, ToggleBoxType) \
    X(118, Escape, Escape) \
    X(119, Reserved119, DoNothing) \
    X(120, MainMenu, MainMenu) \
    X(121, MatchBracket, MatchBracket) \
    X(122, Help, HelpCommand) \
    X(123, SetRightMargin, SetRightMargin) \
    X(124, DosShell, DosShellCommand) \
    X(125, UndoCursorline, UndoCursorline) \
    X(126, ReformatParagraph, ReformatParagraph) \
    X(127, Prefix, DoNothing) \
    X(128, NoCommand, DoNothing) \
    X(129, UserScreen, UserScreenCommand) \
    X(130, InsertFileName, InsertFileName) \
    X(131, InsertDate, InsertDate) \
    X(132, InsertTime, InsertTime) \
    X(133, ExecuteScrap, ExecuteScrap) \
    X(134, ToggleSmartTabs, ToggleSmartTabs) \
    X(135, ToggleLineMode, ToggleLineModeCommand) \
    X(136, LineMode4350, LineMode4350Command) \
    X(137, LineMode25, LineMode25Command) \
    X(138, MarkCharacter, MarkCharacter) \
    X(139, MarkColumn, MarkColumn) \
    X(140, CopyOver, CopyOver) \
    X(141, PasteOver, PasteOver) \
    X(142, Upper, Upper) \
    X(143, Lower, Lower) \
    X(144, Flip, Flip) \
    X(145, NextParagraph, NextParagraph) \
    X(146, PrevParagraph, PrevParagraph) \
    X(147, EndParagraph, EndParagraph) \
    X(148, MacroPause, MacroPause) \
    X(149, WordSetFileName, WordSetFileName) \
    X(150, WordSetNormal, WordSetNormal) \
    X(151, Sort, Sort) \
    X(152, GotoColumn, GotoColumn) \
    X(153, Resize, ResizeWindow) \
    X(154, CenterLine, CenterLine) \
    X(155, FillBlock, FillBlock) \
    X(156, JumpIfFailed, JumpIfFailed) \
    X(157, JumpIfDone, JumpIfDone) \
    X(158, Jump, Jump) \
    X(159, RepeatCmd, RepeatCmd) \
    X(160, SetPrintBottomMargin, SetPrintBottomMarginCommand) \
    X(161, SetPrintTopMargin, SetPrintTopMarginCommand) \
    X(162, ToggleSwap, ToggleSwap) \
    X(163, Reserved163, DoNothing) \
    X(164, Reserved164, DoNothing) \
    X(165, Reserved165, DoNothing) \
    X(166, FileList, FileList) \
    X(167, GotoFirstNonBlank, GotoFirstNonBlank) \
    X(168, InsertOn, InsertOn) \
    X(169, AutoIndentOn, AutoIndentOn) \
    X(170, WordWrapOn, WordWrapOn) \
    X(171, SoundOn, SoundOn) \
    X(172, SoundOff, SoundOff) \
    X(173, ScreenUpdatesOn, ScreenUpdatesOn) \
    X(174, ScreenUpdatesOffCmd, ScreenUpdatesOffCmd) \
    X(175, PushModes, PushModes) \
    X(176, PopModes, PopModes) \
    X(177, IfBeginLine, IfBeginLine) \
    X(178, IfPastEndLine, IfPastEndLine) \
    X(179, IfBlankLine, IfBlankLine) \
    X(180, IfLastLine, IfLastLine) \
    X(181, IfFirstLine, IfFirstLine) \
    X(182, IfInBlock, IfInBlock) \
    X(183, Undo, Undo) \
    X(184, Redo, Redo)
// clang-format on

// The help screen's text: a fixed summary of commands and their default keys,
// laid out here as data and stored packed, the way the help screen reads it.
//
// The summary is not derived from the key map, so rebinding a key does not
// change it. Each entry still names the command its key runs, so that a test
// can hold every key shown against the default key map.
#pragma once

#include "base/command_id.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// ---- The layout: 25 lines, columns 1-based

// A text starting at a column of its line.
struct HelpPiece {
    uint8_t column;
    std::string_view text;
};

// One command of the summary: the label shown, the key shown ("@" Alt, "#"
// Shift, "^" Ctrl; "^QP" is Ctrl-Q then P), and the command that key runs.
// Menu keys run PlayMacro: a built-in macro opens the menu.
struct HelpEntry {
    std::string_view label;
    std::string_view key;
    CommandId command;
};

// Each entry line holds three entries: the labels and the keys start here.
constexpr uint8_t HelpLabelColumns[3] = {3, 31, 59};
constexpr uint8_t HelpKeyColumns[3] = {18, 48, 74};

constexpr std::string_view HelpTitle =
    "<Esc> for Menus - Selected Tavlo Commands By Function - Press Any Key to Return";

constexpr HelpPiece HelpLegend[] = {
    {16, "# = <Shift>"},
    {32, "@ = <Alt>"},
    {46, "^ = <Ctrl>"},
};

constexpr HelpPiece HelpUpperHeadings[] = {
    {5, "Cursor Movement"},
    {37, "Toggles"},
    {60, "Block/Scrap Buffer"},
};

// Lines 6 to 13.
constexpr HelpEntry HelpUpperEntries[][3] = {
    {{"Search", "@S", CommandId::Search},
     {"ToggleBoxDraw", "#F1", CommandId::ToggleBoxDraw},
     {"MarkLine", "@L", CommandId::MarkLine}},
    {{"Search&Replace", "@R", CommandId::Replace},
     {"ToggleBoxType", "@F1", CommandId::ToggleBoxType},
     {"MarkColumn", "@K", CommandId::MarkColumn}},
    {{"SearchNext", "F3", CommandId::SearchNext},
     {"ToggleIndent", "^QI", CommandId::ToggleIndent},
     {"BlockMenu", "@B", CommandId::PlayMacro}},
    {{"PrevPosition", "^QP", CommandId::PrevPosition},
     {"ToggleSmartTabs", "^QT", CommandId::ToggleSmartTabs},
     {"Cut", "grey -", CommandId::Cut}},
    {{"ScreenLeft", "@F5", CommandId::ScreenLeft},
     {"ToggleTabsExpand", "@V", CommandId::ToggleTabsExpand},
     {"Copy", "grey +", CommandId::Copy}},
    {{"ScreenRight", "@F6", CommandId::ScreenRight},
     {"ToggleTabsOut", "@I", CommandId::ToggleTabsOut},
     {"Paste", "grey *", CommandId::Paste}},
    {{"ScrollUp", "^W", CommandId::ScrollUp},
     {"ToggleWordwrap", "^OW", CommandId::ToggleWordwrap},
     {"PasteOver", "^PrtSc", CommandId::PasteOver}},
    {{"ScrollDown", "^Z", CommandId::ScrollDown},
     {"43/50 line mode", "^F1", CommandId::ToggleLineMode},
     {"UnmarkBlock", "@U", CommandId::UnmarkBlock}},
};

constexpr HelpPiece HelpLowerHeadings[] = {
    {11, "File"},
    {38, "Editing"},
    {66, "Other"},
};

// Line 14, under the upper entries: the search options, with X for a
// pattern, and what the grey keys need in terminals that cannot send them
// apart while NumLock is on.
constexpr HelpPiece HelpNotes[] = {
    {3, "Search options: BGLIWN, X = pattern"},
    {59, "grey keys: NumLock off"},
};

// Line 16, first under the Editing heading: the step back and the step
// forward share an entry, their two keys side by side.
constexpr HelpPiece HelpUndoRedo[] = {
    {31, "Undo/Redo"},
    {48, "@BkSp @-"},
};
constexpr CommandId HelpUndoRedoCommands[] = {CommandId::Undo, CommandId::Redo};

// Lines 17 to 25. ReadBlock inserts a file at the cursor (ReadFile) and is
// reached by Ctrl-K R, SplitLine by Ctrl-N: Alt-R and Alt-S are Search&Replace
// and Search, shown above.
constexpr HelpEntry HelpLowerEntries[][3] = {
    {{"FileMenu", "@F", CommandId::PlayMacro},
     {"DeleteLine", "^Y", CommandId::DeleteLine},
     {"CenterLine", "^OT", CommandId::CenterLine}},
    {{"Quit", "@Q", CommandId::PlayMacro},
     {"UnDeleteLine", "^INS", CommandId::UnDeleteLine},
     {"Upper", "@1", CommandId::Upper}},
    {{"Exit", "@X", CommandId::Exit},
     {"DelToEol", "F6", CommandId::DelToEol},
     {"Lower", "@2", CommandId::Lower}},
    {{"Help", "@H", CommandId::Help},
     {"DelRtWord", "^T", CommandId::DelRtWord},
     {"Flip", "@3", CommandId::Flip}},
    {{"GlobalSave", "@Y", CommandId::GlobalSave},
     {"DupLine", "F4", CommandId::DupLine},
     {"Os shell", "F9", CommandId::DosShell}},
    {{"NextFile", "@N", CommandId::NextFile},
     {"JoinLine", "@J", CommandId::JoinLine},
     {"Sort", "#F3", CommandId::Sort}},
    {{"ReadBlock", "^KR", CommandId::ReadFile},
     {"Literal", "^P", CommandId::Literal},
     {"UndoCursorline", "^QL", CommandId::UndoCursorline}},
    {{"WriteBlock", "@W", CommandId::WriteBlock},
     {"SplitLine", "^N", CommandId::SplitLine},
     {"PrintMenu", "@P", CommandId::PlayMacro}},
    {{"SaveFile", "@E", CommandId::SaveFile},
     {"UnKill", "^U", CommandId::UnDeleteLine},
     {"RepeatCmd", "^QQ", CommandId::RepeatCmd}},
};

// ---- The stored form
//
// Each line is its bytes and a 0 byte; an empty line (a 0 at its start) ends
// the text. A byte FFh starts a run: the next byte c is c blanks when below
// 80h, else (c - 80h) copies of the byte after it. Lines that look empty hold
// one blank, so that they do not end the text.

constexpr uint8_t HelpRunByte = 0xFF;
constexpr uint8_t HelpRepeatFlag = 0x80;
// The longest line the help screen expands.
constexpr int HelpLineCapacity = 128;

constexpr int HelpLineCount = 25;

// The help text in its stored form, packed from the layout above.
std::span<const uint8_t> StoredHelpText();

// Expands the line that starts at byte `at` of `text` into `out` (room for
// HelpLineCapacity characters; the rest of a longer line is dropped) and
// returns its length; `at` then points at the next line. An empty line or the
// end of the text gives -1: the text has ended. A run cut short by the end of
// the text gives what came before it.
int ExpandHelpLine(std::span<const uint8_t> text, size_t& at, char* out);

#include "input/key_tables.h"

#include <algorithm>
#include <iterator>

CommandId KeyMap[KeyMapSize];
uint8_t PrefixTable[DefaultPrefixTableSize];

// ---- Default key map: extended keys by scan code, control characters as
// character + 255, then the special keys

constexpr KeyBinding DefaultKeyBindings[] = {
    {1, CommandId::UndoCursorline},    // Alt-Esc
    {15, CommandId::BackTab},          // Shift-Tab
    {16, CommandId::PlayMacro},        // Alt-Q
    {17, CommandId::WriteBlock},       // Alt-W
    {18, CommandId::SaveFile},         // Alt-E
    {19, CommandId::Replace},          // Alt-R
    {21, CommandId::GlobalSave},       // Alt-Y
    {22, CommandId::UnmarkBlock},      // Alt-U
    {23, CommandId::ToggleTabsOut},    // Alt-I
    {24, CommandId::ChangeName},       // Alt-O
    {25, CommandId::PlayMacro},        // Alt-P
    {30, CommandId::MarkInclusive},    // Alt-A
    {31, CommandId::Search},           // Alt-S
    {32, CommandId::DeleteLine},       // Alt-D
    {33, CommandId::PlayMacro},        // Alt-F
    {34, CommandId::DeleteBlock},      // Alt-G
    {35, CommandId::Help},             // Alt-H
    {36, CommandId::JoinLine},         // Alt-J
    {37, CommandId::MarkColumn},       // Alt-K
    {38, CommandId::MarkLine},         // Alt-L
    {44, CommandId::CopyOver},         // Alt-Z
    {45, CommandId::Exit},             // Alt-X
    {46, CommandId::PlayMacro},        // Alt-C
    {47, CommandId::ToggleTabsExpand}, // Alt-V
    {48, CommandId::PlayMacro},        // Alt-B
    {49, CommandId::NextFile},         // Alt-N
    {50, CommandId::PlayMacro},        // Alt-M
    {59, CommandId::Help},             // F1
    {60, CommandId::AddLine},          // F2
    {61, CommandId::SearchNext},       // F3
    {62, CommandId::DupLine},          // F4
    {63, CommandId::ScrollToTop},      // F5
    {64, CommandId::DelToEol},         // F6
    {65, CommandId::MarkBegin},        // F7
    {66, CommandId::MarkEnd},          // F8
    {67, CommandId::DosShell},         // F9
    {71, CommandId::BeginLine},        // Home
    {72, CommandId::CursorUp},         // Up
    {73, CommandId::PageUp},           // PgUp
    {75, CommandId::CursorLeft},       // Left
    {77, CommandId::CursorRight},      // Right
    {79, CommandId::EndLine},          // End
    {80, CommandId::CursorDown},       // Down
    {81, CommandId::PageDown},         // PgDn
    {82, CommandId::ToggleInsert},     // Ins
    {83, CommandId::DelChar},          // Del
    {84, CommandId::ToggleBoxDraw},    // Shift-F1
    {86, CommandId::Sort},             // Shift-F3
    {88, CommandId::ScrollToCenter},   // Shift-F5
    {90, CommandId::ShiftLeft},        // Shift-F7
    {91, CommandId::ShiftRight},       // Shift-F8
    {94, CommandId::ToggleLineMode},   // Ctrl-F1
    {104, CommandId::ToggleBoxType},   // Alt-F1
    {105, CommandId::InsertLine},      // Alt-F2
    {106, CommandId::MatchBracket},    // Alt-F3
    {108, CommandId::ScreenLeft},      // Alt-F5
    {109, CommandId::ScreenRight},     // Alt-F6
    {112, CommandId::ExecuteProgram},  // Alt-F9
    {113, CommandId::UserScreen},      // Alt-F10
    {114, CommandId::PasteOver},       // Ctrl-PrtSc
    {115, CommandId::WordLeft},        // Ctrl-Left
    {116, CommandId::WordRight},       // Ctrl-Right
    {117, CommandId::EndWindow},       // Ctrl-End
    {118, CommandId::EndFile},         // Ctrl-PgDn
    {119, CommandId::BeginWindow},     // Ctrl-Home
    {120, CommandId::Upper},           // Alt-1
    {121, CommandId::Lower},           // Alt-2
    {122, CommandId::Flip},            // Alt-3
    {131, CommandId::PlayMacro},       // Alt-=
    {132, CommandId::BeginFile},       // Ctrl-PgUp
    {146, CommandId::UnDeleteLine},    // Ctrl-Ins
    {256, CommandId::WordLeft},        // Ctrl-A
    {257, CommandId::Prefix},          // Ctrl-B
    {258, CommandId::PageDown},        // Ctrl-C
    {259, CommandId::CursorRight},     // Ctrl-D
    {260, CommandId::CursorUp},        // Ctrl-E
    {261, CommandId::WordRight},       // Ctrl-F
    {262, CommandId::DelChar},         // Ctrl-G
    {263, CommandId::Backspace},       // Ctrl-H
    {264, CommandId::Tab},             // Ctrl-I
    {265, CommandId::GotoLineNumber},  // Ctrl-J
    {266, CommandId::Prefix},          // Ctrl-K
    {267, CommandId::SearchNext},      // Ctrl-L
    {268, CommandId::MacroRecord},     // Ctrl-M
    {269, CommandId::SplitLine},       // Ctrl-N
    {270, CommandId::Prefix},          // Ctrl-O
    {271, CommandId::Literal},         // Ctrl-P
    {272, CommandId::Prefix},          // Ctrl-Q
    {273, CommandId::PageUp},          // Ctrl-R
    {274, CommandId::CursorLeft},      // Ctrl-S
    {275, CommandId::DelRtWord},       // Ctrl-T
    {276, CommandId::UnDeleteLine},    // Ctrl-U
    {277, CommandId::ToggleInsert},    // Ctrl-V
    {278, CommandId::ScrollUp},        // Ctrl-W
    {279, CommandId::CursorDown},      // Ctrl-X
    {280, CommandId::DeleteLine},      // Ctrl-Y
    {281, CommandId::ScrollDown},      // Ctrl-Z
    {284, CommandId::PlayMacro},       // Ctrl-]
    {286, CommandId::CopyCharAbove},   // Ctrl-_
    {288, CommandId::Backspace},       // Backspace
    {289, CommandId::Tab},             // Tab
    {290, CommandId::ExecuteScrap},    // Ctrl-Enter
    {291, CommandId::Return},          // Enter
    {292, CommandId::Escape},          // Esc
    {293, CommandId::Paste},           // grey *
    {294, CommandId::Copy},            // grey +
    {295, CommandId::Cut},             // grey -
    {298, CommandId::UnDeleteLine},    // keypad 0
    {301, CommandId::DelLtWord},       // Ctrl-Backspace
    {302, CommandId::Return},          // grey Enter
    {303, CommandId::ExecuteScrap},    // Ctrl-grey Enter
};
const size_t DefaultKeyBindingCount = std::size(DefaultKeyBindings);

// ---- Default prefix sequences, in stored order

namespace {

constexpr PrefixPair AfterCtrlB[] = {
    {256, CommandId::AppendToBuffer}, // Ctrl-A
    {267, CommandId::GetFromBuffer},  // Ctrl-L
    {274, CommandId::StoreToBuffer},  // Ctrl-S
};

constexpr PrefixPair AfterCtrlK[] = {
    {257, CommandId::MarkBegin},     // Ctrl-B
    {258, CommandId::CopyBlock},     // Ctrl-C
    {259, CommandId::CloseFile},     // Ctrl-D
    {260, CommandId::Load},          // Ctrl-E
    {261, CommandId::ChangeName},    // Ctrl-F
    {263, CommandId::UnmarkBlock},   // Ctrl-H
    {266, CommandId::MarkEnd},       // Ctrl-K
    {267, CommandId::FillBlock},     // Ctrl-L
    {269, CommandId::NextFile},      // Ctrl-N
    {271, CommandId::PrevFile},      // Ctrl-P
    {272, CommandId::QuitFile},      // Ctrl-Q
    {273, CommandId::ReadFile},      // Ctrl-R
    {274, CommandId::SaveFile},      // Ctrl-S
    {275, CommandId::MarkWord},      // Ctrl-T
    {277, CommandId::MoveBlock},     // Ctrl-V
    {278, CommandId::WriteBlock},    // Ctrl-W
    {279, CommandId::FileClose},     // Ctrl-X
    {280, CommandId::DeleteBlock},   // Ctrl-Y
    {281, CommandId::EraseDiskFile}, // Ctrl-Z
};

constexpr PrefixPair AfterCtrlO[] = {
    {258, CommandId::CloseWindow},        // Ctrl-C
    {262, CommandId::ResizeA},            // Ctrl-G
    {263, CommandId::SplitWindow},        // Ctrl-H
    {267, CommandId::SetPrintLeftMargin}, // Ctrl-L
    {269, CommandId::NextWindow},         // Ctrl-N
    {270, CommandId::OneWindow},          // Ctrl-O
    {271, CommandId::PrevWindow},         // Ctrl-P
    {273, CommandId::SetRightMargin},     // Ctrl-R
    {274, CommandId::ResizeB},            // Ctrl-S
    {275, CommandId::CenterLine},         // Ctrl-T
    {278, CommandId::ToggleWordwrap},     // Ctrl-W
    {281, CommandId::ZoomWindow},         // Ctrl-Z
};

constexpr PrefixPair AfterCtrlQ[] = {
    {256, CommandId::Replace},         // Ctrl-A
    {257, CommandId::GotoBlockBegin},  // Ctrl-B
    {258, CommandId::EndFile},         // Ctrl-C
    {259, CommandId::EndLine},         // Ctrl-D
    {260, CommandId::BeginWindow},     // Ctrl-E
    {261, CommandId::Search},          // Ctrl-F
    {264, CommandId::ToggleIndent},    // Ctrl-I
    {266, CommandId::GotoBlockEnd},    // Ctrl-K
    {267, CommandId::UndoCursorline},  // Ctrl-L
    {271, CommandId::PrevPosition},    // Ctrl-P
    {272, CommandId::RepeatCmd},       // Ctrl-Q
    {273, CommandId::BeginFile},       // Ctrl-R
    {274, CommandId::BeginLine},       // Ctrl-S
    {275, CommandId::ToggleSmartTabs}, // Ctrl-T
    {279, CommandId::EndWindow},       // Ctrl-X
    {280, CommandId::DelToEol},        // Ctrl-Y
};

} // namespace

constexpr PrefixGroup DefaultPrefixGroups[] = {
    {257, AfterCtrlB, int(std::size(AfterCtrlB))}, // Ctrl-B
    {266, AfterCtrlK, int(std::size(AfterCtrlK))}, // Ctrl-K
    {270, AfterCtrlO, int(std::size(AfterCtrlO))}, // Ctrl-O
    {272, AfterCtrlQ, int(std::size(AfterCtrlQ))}, // Ctrl-Q
};
const size_t DefaultPrefixGroupCount = std::size(DefaultPrefixGroups);

namespace {

constexpr size_t StoredSize(const PrefixGroup* groups, size_t count)
{
    size_t size = 2; // the terminator
    for (size_t g = 0; g < count; ++g)
        size += 3 + 3 * size_t(groups[g].count);
    return size;
}

// The groups in the byte form the settings block keeps them in.
constexpr std::array<uint8_t, DefaultPrefixTableSize> EncodePrefixTable(const PrefixGroup* groups,
                                                                        size_t count)
{
    std::array<uint8_t, DefaultPrefixTableSize> bytes{};
    size_t at = 0;
    auto put16 = [&](KeyIndex value) {
        bytes[at++] = uint8_t(value & 0xFF);
        bytes[at++] = uint8_t(value >> 8);
    };
    for (size_t g = 0; g < count; ++g) {
        put16(groups[g].first);
        bytes[at++] = uint8_t(groups[g].count);
        for (int p = 0; p < groups[g].count; ++p) {
            put16(groups[g].pairs[p].second);
            bytes[at++] = uint8_t(groups[g].pairs[p].command);
        }
    }
    put16(0);
    return bytes;
}

} // namespace

static_assert(StoredSize(DefaultPrefixGroups, std::size(DefaultPrefixGroups)) ==
              DefaultPrefixTableSize);
constexpr std::array<uint8_t, DefaultPrefixTableSize> DefaultPrefixTable =
    EncodePrefixTable(DefaultPrefixGroups, std::size(DefaultPrefixGroups));

void InitKeyTables()
{
    std::fill(std::begin(KeyMap), std::end(KeyMap), CommandId::NoCommand);
    for (const KeyBinding& binding : DefaultKeyBindings)
        KeyMap[binding.key] = binding.command;
    std::copy(DefaultPrefixTable.begin(), DefaultPrefixTable.end(), PrefixTable);
}

CommandId PrefixCommand(KeyIndex first, KeyIndex second)
{
    auto read16 = [](size_t at) { return KeyIndex(PrefixTable[at] | (PrefixTable[at + 1] << 8)); };
    size_t at = 0;
    while (at + 3 <= DefaultPrefixTableSize) {
        KeyIndex groupKey = read16(at);
        if (groupKey == 0)
            break;
        size_t count = PrefixTable[at + 2];
        at += 3;
        for (size_t p = 0; p < count && at + 3 <= DefaultPrefixTableSize; ++p, at += 3)
            if (groupKey == first && read16(at) == second)
                return CommandId(PrefixTable[at + 2]);
    }
    return CommandId::NoCommand;
}

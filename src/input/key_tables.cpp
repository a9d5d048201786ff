/*
 * Holds the default key bindings and prefix sequences and turns them into the live tables in which
 * a key's command is looked up. Key names become KeyIndex values while compiling, and the prefix
 * groups are encoded into DefaultPrefixTable then too, so a bad name or a wrong size stops the
 * build. InitKeyTables copies the defaults into KeyMap and PrefixTable and has to run before
 * either gives a default command. PrefixCommand walks the bytes of PrefixTable, not the groups, so
 * other bytes of the same layout put there take effect at once. A key bound to CommandId::Prefix
 * needs a group among the prefix pairs as well.
 */
#include "input/key_tables.h"

#include <algorithm>
#include <iterator>

// Ctrl-] is character 29 and so has entry 29 + 255 = 284. Tab stands second in SpecialKeyTable and
// has entry 289, not the 264 its character 9 would give, because KeyIndexOfPair tries the special
// keys first.
CommandId KeyMap[KeyMapSize];
// All zero until InitKeyTables runs, which PrefixCommand reads as a table without groups. It is
// just as large as the default table, so a longer one does not fit.
uint8_t PrefixTable[DefaultPrefixTableSize];

// ---- Default key map: extended keys by scan code, control characters as
// character + 255, then the special keys

// clang-format off
constexpr KeyBinding DefaultKeyBindings[] = {
    {"Alt-Esc",        CommandId::UndoCursorline},
    {"Alt-BkSp",       CommandId::Undo},
    {"Shift-Tab",      CommandId::BackTab},
    {"Alt-Q",          CommandId::PlayMacro},
    {"Alt-W",          CommandId::WriteBlock},
    {"Alt-E",          CommandId::SaveFile},
    {"Alt-R",          CommandId::Replace},
    {"Alt-Y",          CommandId::GlobalSave},
    {"Alt-U",          CommandId::UnmarkBlock},
    {"Alt-I",          CommandId::ToggleTabsOut},
    {"Alt-O",          CommandId::ChangeName},
    {"Alt-P",          CommandId::PlayMacro},
    {"Alt-A",          CommandId::MarkInclusive},
    {"Alt-S",          CommandId::Search},
    {"Alt-D",          CommandId::DeleteLine},
    {"Alt-F",          CommandId::PlayMacro},
    {"Alt-G",          CommandId::DeleteBlock},
    {"Alt-H",          CommandId::Help},
    {"Alt-J",          CommandId::JoinLine},
    {"Alt-K",          CommandId::MarkColumn},
    {"Alt-L",          CommandId::MarkLine},
    {"Alt-Z",          CommandId::CopyOver},
    {"Alt-X",          CommandId::Exit},
    {"Alt-C",          CommandId::PlayMacro},
    {"Alt-V",          CommandId::ToggleTabsExpand},
    {"Alt-B",          CommandId::PlayMacro},
    {"Alt-N",          CommandId::NextFile},
    {"Alt-M",          CommandId::PlayMacro},
    {"F1",             CommandId::Help},
    {"F2",             CommandId::AddLine},
    {"F3",             CommandId::SearchNext},
    {"F4",             CommandId::DupLine},
    {"F5",             CommandId::ScrollToTop},
    {"F6",             CommandId::DelToEol},
    {"F7",             CommandId::MarkBegin},
    {"F8",             CommandId::MarkEnd},
    {"F9",             CommandId::DosShell},
    {"Home",           CommandId::BeginLine},
    {"Up",             CommandId::CursorUp},
    {"PgUp",           CommandId::PageUp},
    {"Left",           CommandId::CursorLeft},
    {"Right",          CommandId::CursorRight},
    {"End",            CommandId::EndLine},
    {"Down",           CommandId::CursorDown},
    {"PgDn",           CommandId::PageDown},
    {"Ins",            CommandId::ToggleInsert},
    {"Del",            CommandId::DelChar},
    {"Shift-F1",       CommandId::ToggleBoxDraw},
    {"Shift-F3",       CommandId::Sort},
    {"Shift-F5",       CommandId::ScrollToCenter},
    {"Shift-F7",       CommandId::ShiftLeft},
    {"Shift-F8",       CommandId::ShiftRight},
    {"Ctrl-F1",        CommandId::ToggleLineMode},
    {"Alt-F1",         CommandId::ToggleBoxType},
    {"Alt-F2",         CommandId::InsertLine},
    {"Alt-F3",         CommandId::MatchBracket},
    {"Alt-F5",         CommandId::ScreenLeft},
    {"Alt-F6",         CommandId::ScreenRight},
    {"Alt-F9",         CommandId::ExecuteProgram},
    {"Alt-F10",        CommandId::UserScreen},
    {"Ctrl-PrtSc",     CommandId::PasteOver},
    {"Ctrl-Left",      CommandId::WordLeft},
    {"Ctrl-Right",     CommandId::WordRight},
    {"Ctrl-End",       CommandId::EndWindow},
    {"Ctrl-PgDn",      CommandId::EndFile},
    {"Ctrl-Home",      CommandId::BeginWindow},
    {"Alt-1",          CommandId::Upper},
    {"Alt-2",          CommandId::Lower},
    {"Alt-3",          CommandId::Flip},
    {"Alt--",          CommandId::Redo},
    {"Alt-=",          CommandId::PlayMacro},
    {"Ctrl-PgUp",      CommandId::BeginFile},
    {"Ctrl-Ins",       CommandId::UnDeleteLine},
    {"Ctrl-A",         CommandId::WordLeft},
    {"Ctrl-B",         CommandId::Prefix},
    {"Ctrl-C",         CommandId::PageDown},
    {"Ctrl-D",         CommandId::CursorRight},
    {"Ctrl-E",         CommandId::CursorUp},
    {"Ctrl-F",         CommandId::WordRight},
    {"Ctrl-G",         CommandId::DelChar},
    {"Ctrl-H",         CommandId::Backspace},
    {"Ctrl-I",         CommandId::Tab},
    {"Ctrl-J",         CommandId::GotoLineNumber},
    {"Ctrl-K",         CommandId::Prefix},
    {"Ctrl-L",         CommandId::SearchNext},
    {"Ctrl-M",         CommandId::MacroRecord},
    {"Ctrl-N",         CommandId::SplitLine},
    {"Ctrl-O",         CommandId::Prefix},
    {"Ctrl-P",         CommandId::Literal},
    {"Ctrl-Q",         CommandId::Prefix},
    {"Ctrl-R",         CommandId::PageUp},
    {"Ctrl-S",         CommandId::CursorLeft},
    {"Ctrl-T",         CommandId::DelRtWord},
    {"Ctrl-U",         CommandId::UnDeleteLine},
    {"Ctrl-V",         CommandId::ToggleInsert},
    {"Ctrl-W",         CommandId::ScrollUp},
    {"Ctrl-X",         CommandId::CursorDown},
    {"Ctrl-Y",         CommandId::DeleteLine},
    {"Ctrl-Z",         CommandId::ScrollDown},
    {"Ctrl-]",         CommandId::PlayMacro},
    {"Ctrl-_",         CommandId::CopyCharAbove},
    {"BkSp",           CommandId::Backspace},
    {"Tab",            CommandId::Tab},
    {"Ctrl-Enter",     CommandId::ExecuteScrap},
    {"Enter",          CommandId::Return},
    {"Esc",            CommandId::Escape},
    {"GreyStar",       CommandId::Paste},
    {"GreyPlus",       CommandId::Copy},
    {"GreyMinus",      CommandId::Cut},
    {"Pad0",           CommandId::UnDeleteLine},
    {"Ctrl-BkSp",      CommandId::DelLtWord},
    {"GreyEnter",      CommandId::Return},
    {"Ctrl-GreyEnter", CommandId::ExecuteScrap},
};
// clang-format on
const size_t DefaultKeyBindingCount = std::size(DefaultKeyBindings);

// ---- Default prefix sequences, in stored order

namespace {

// clang-format off
constexpr PrefixPair AfterCtrlB[] = {
    {"Ctrl-B A", CommandId::AppendToBuffer},
    {"Ctrl-B L", CommandId::GetFromBuffer},
    {"Ctrl-B S", CommandId::StoreToBuffer},
};
// clang-format on

// clang-format off
constexpr PrefixPair AfterCtrlK[] = {
    {"Ctrl-K B", CommandId::MarkBegin},
    {"Ctrl-K C", CommandId::CopyBlock},
    {"Ctrl-K D", CommandId::CloseFile},
    {"Ctrl-K E", CommandId::Load},
    {"Ctrl-K F", CommandId::ChangeName},
    {"Ctrl-K H", CommandId::UnmarkBlock},
    {"Ctrl-K K", CommandId::MarkEnd},
    {"Ctrl-K L", CommandId::FillBlock},
    {"Ctrl-K N", CommandId::NextFile},
    {"Ctrl-K P", CommandId::PrevFile},
    {"Ctrl-K Q", CommandId::QuitFile},
    {"Ctrl-K R", CommandId::ReadFile},
    {"Ctrl-K S", CommandId::SaveFile},
    {"Ctrl-K T", CommandId::MarkWord},
    {"Ctrl-K V", CommandId::MoveBlock},
    {"Ctrl-K W", CommandId::WriteBlock},
    {"Ctrl-K X", CommandId::FileClose},
    {"Ctrl-K Y", CommandId::DeleteBlock},
    {"Ctrl-K Z", CommandId::EraseDiskFile},
};
// clang-format on

// clang-format off
constexpr PrefixPair AfterCtrlO[] = {
    {"Ctrl-O C", CommandId::CloseWindow},
    {"Ctrl-O G", CommandId::ResizeA},
    {"Ctrl-O H", CommandId::SplitWindow},
    {"Ctrl-O L", CommandId::SetPrintLeftMargin},
    {"Ctrl-O N", CommandId::NextWindow},
    {"Ctrl-O O", CommandId::OneWindow},
    {"Ctrl-O P", CommandId::PrevWindow},
    {"Ctrl-O R", CommandId::SetRightMargin},
    {"Ctrl-O S", CommandId::ResizeB},
    {"Ctrl-O T", CommandId::CenterLine},
    {"Ctrl-O W", CommandId::ToggleWordwrap},
    {"Ctrl-O Z", CommandId::ZoomWindow},
};
// clang-format on

// clang-format off
constexpr PrefixPair AfterCtrlQ[] = {
    {"Ctrl-Q A", CommandId::Replace},
    {"Ctrl-Q B", CommandId::GotoBlockBegin},
    {"Ctrl-Q C", CommandId::EndFile},
    {"Ctrl-Q D", CommandId::EndLine},
    {"Ctrl-Q E", CommandId::BeginWindow},
    {"Ctrl-Q F", CommandId::Search},
    {"Ctrl-Q I", CommandId::ToggleIndent},
    {"Ctrl-Q K", CommandId::GotoBlockEnd},
    {"Ctrl-Q L", CommandId::UndoCursorline},
    {"Ctrl-Q P", CommandId::PrevPosition},
    {"Ctrl-Q Q", CommandId::RepeatCmd},
    {"Ctrl-Q R", CommandId::BeginFile},
    {"Ctrl-Q S", CommandId::BeginLine},
    {"Ctrl-Q T", CommandId::ToggleSmartTabs},
    {"Ctrl-Q X", CommandId::EndWindow},
    {"Ctrl-Q Y", CommandId::DelToEol},
};
// clang-format on

} // namespace

// The extern declaration in the header gives this constexpr array external linkage; without it the
// array would be local to this file. Each group points into its pair array instead of copying it,
// which holds because those arrays have static storage.
constexpr PrefixGroup DefaultPrefixGroups[] = {
    GroupOf(AfterCtrlB),
    GroupOf(AfterCtrlK),
    GroupOf(AfterCtrlO),
    GroupOf(AfterCtrlQ),
};
// The header declares the array without a bound, so code that includes it cannot take std::size
// and needs this count.
const size_t DefaultPrefixGroupCount = std::size(DefaultPrefixGroups);

namespace {

// Works out the encoded length from the pair counts alone, to check the number the header has to
// state without seeing the groups.
constexpr size_t StoredSize(const PrefixGroup* groups, size_t count)
{
    size_t size = 2; // the terminator
    // A group takes two bytes for its key and one for its count, then three for each pair: the 19
    // pairs after Ctrl-K take 3 + 3 * 19 = 60 bytes.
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
    // Low byte first, as PrefixCommand reads it back: Ctrl-K is 11 + 255 = 266, or 010Ah, and is
    // stored as 0Ah, 01h.
    auto put16 = [&](KeyIndex value) {
        bytes[at++] = uint8_t(value & 0xFF);
        bytes[at++] = uint8_t(value >> 8);
    };
    for (size_t g = 0; g < count; ++g) {
        put16(groups[g].first);
        // One byte is enough for the count, since 164 bytes have room for at most 53 pairs.
        bytes[at++] = uint8_t(groups[g].count);
        // A pair's own first key is not written: GroupOf has already made sure that it equals the
        // group's.
        for (int p = 0; p < groups[g].count; ++p) {
            put16(groups[g].pairs[p].second);
            bytes[at++] = uint8_t(groups[g].pairs[p].command);
        }
    }
    // Because 0 ends the table, no group can belong to KeyIndex 0. After the default groups the
    // terminator lands on bytes 162 and 163.
    put16(0);
    return bytes;
}

} // namespace

// Four groups with 50 pairs give 2 + 4 * 3 + 50 * 3 = 164. A new pair raises
// DefaultPrefixTableSize by 3, a new group by another 3. A size too small would fail in
// EncodePrefixTable anyway, by indexing past the array; one too large would just leave spare zeros
// at the end, and this check is what catches it.
static_assert(StoredSize(DefaultPrefixGroups, std::size(DefaultPrefixGroups)) ==
              DefaultPrefixTableSize);
// Being a compile-time constant, the table is ready before any code runs, whatever the order in
// which other files initialise their globals.
constexpr std::array<uint8_t, DefaultPrefixTableSize> DefaultPrefixTable =
    EncodePrefixTable(DefaultPrefixGroups, std::size(DefaultPrefixGroups));

void InitKeyTables()
{
    // Clearing comes first so that a later call also takes away commands given to keys that have
    // no default binding.
    std::fill(std::begin(KeyMap), std::end(KeyMap), CommandId::NoCommand);
    // The index needs no range check, since Key stops the compile at 304 or more. If a key were
    // listed twice, the later line would win. The keys bound to PlayMacro have records under the
    // same KeyIndex in the built-in macro table (Alt-Q is 16 in both), so change the two together.
    for (const KeyBinding& binding : DefaultKeyBindings)
        KeyMap[binding.key] = binding.command;
    std::copy(DefaultPrefixTable.begin(), DefaultPrefixTable.end(), PrefixTable);
}

// Groups differ in length, so the search steps through them from the start. A pair missing from
// one group can still be found in a later group with the same first key.
CommandId PrefixCommand(KeyIndex first, KeyIndex second)
{
    auto read16 = [](size_t at) { return KeyIndex(PrefixTable[at] | (PrefixTable[at + 1] << 8)); };
    size_t at = 0;
    // A group needs three bytes for its key and count. The default table ends by this condition
    // and not by the 0 test below, since its terminator is at 162 and 162 + 3 is more than 164;
    // the 0 test ends tables with less in them.
    while (at + 3 <= DefaultPrefixTableSize) {
        KeyIndex groupKey = read16(at);
        if (groupKey == 0)
            break;
        size_t count = PrefixTable[at + 2];
        at += 3;
        // The pairs of other groups are walked too, because that is what brings `at` to the next
        // group. The bound stops a count that claims too much: with a count of 10 and pairs
        // starting at 159, only the pair at 159 is compared.
        for (size_t p = 0; p < count && at + 3 <= DefaultPrefixTableSize; ++p, at += 3)
            if (groupKey == first && read16(at) == second)
                return CommandId(PrefixTable[at + 2]);
    }
    return CommandId::NoCommand;
}

/*
 * Fixed tables that say what the pull-downs offer and which command a pick runs. An item is known
 * by its place alone: the pick list returns a 1-based number, reached by the cursor or by a
 * letter's place in the hotkey string, and the menu bar runs the command at that place. Items,
 * hotkeys and switch numbers must therefore keep the same order. InitMenus copies the labels into
 * writable text, so the ones here stay as written.
 */
#include "ui/menu_data.h"

#include <cstddef>

namespace {

using enum CommandId;

// Twelve items, as many as MenuMaxItems allows. That constant sizes each menu's label buffer in
// menu.cpp, so it must grow with a further item.
constexpr MenuItem FileItems[] = {
    {"Load", Load},
    {"File", FileClose},
    {"Save", SaveFile},
    {"Quitfile", QuitFile},
    {"Next", NextFile},
    {"Prev", PrevFile},
    {"Read", ReadFile},
    {"Changename", ChangeName},
    {"Writeblock", WriteBlock},
    {"Globalfile", GlobalFile},
    {"Os shell", DosShell},
    {"lisT", FileList},
};

constexpr MenuItem WindowItems[] = {
    {"Close", CloseWindow}, {"Split", SplitWindow}, {"Next", NextWindow}, {"One", OneWindow},
    {"Prev", PrevWindow},   {"Zoom", ZoomWindow},   {"Resize", Resize},
};

constexpr MenuItem BlockItems[] = {
    {"mark Line", MarkLine},     {"mark cHaracter", MarkCharacter},
    {"mark Kolumn", MarkColumn}, {"Copy block", CopyBlock},
    {"Move block", MoveBlock},   {"Delete", DeleteBlock},
    {"Unmark", UnmarkBlock},     {"mark Begin", MarkBegin},
    {"mark End", MarkEnd},       {"copyOver", CopyOver},
    {"Fill", FillBlock},         {"Sort", Sort},
};

constexpr MenuItem SearchItems[] = {
    {"Find", Search},
    {"Replace", Replace},
    {"Again", SearchNext},
};

// The last label is 23 characters long, exactly MenuMaxLabel and the width given for this menu
// below.
constexpr MenuItem PrintItems[] = {
    {"print All", PrintAll},
    {"print Block", PrintBlock},
    {"send Formfeed", SendFormfeed},
    {"set print Left margin", SetPrintLeftMargin},
    {"set print Page length", SetPrintPageLength},
    {"set print Top margin", SetPrintTopMargin},
    {"set print bOttom margin", SetPrintBottomMargin},
};

constexpr MenuItem MacroItems[] = {
    {"Macro record", MacroRecord},
    {"Read macro", ReadMacro},
    {"Write macro", WriteMacro},
    {"Execute scrap", ExecuteScrap},
};

constexpr MenuItem EditingItems[] = {
    {"Addline", AddLine},
    {"Deleteline", DeleteLine},
    {"delete to End of line", DelToEol},
    {"Insertline", InsertLine},
    {"Joinline", JoinLine},
    {"Splitline", SplitLine},
    {"Undelete", UnDeleteLine},
    {"undO", Undo},
    {"Redo", Redo},
};

// The switch labels must end in "off" here: RewriteSwitchLabels overwrites just their last two
// characters, which turns "off" into "on " at the same length.
constexpr MenuItem OtherItems[] = {
    {"set Autoindent off", ToggleIndent}, {"set Insert off", ToggleInsert},
    {"set Wordwrap off", ToggleWordwrap}, {"set Ptabwidth", SetPtabWidth},
    {"set Ctabwidth", SetCtabWidth},      {"set Right margin", SetRightMargin},
    {"set Backups off", ToggleBackups},   {"set Enter matching off", ToggleEnterMatching},
    {"set Swap off", ToggleSwap},         {"ascii charT", AsciiChart},
};

constexpr MenuItem QuitItems[] = {
    {"Quit all files", QuitAll},
    {"eXit all files", Exit},
};

// N is deduced from the array, so the count follows the items; the width and the hotkey string are
// written by hand and must be kept in step with them.
template <std::size_t N>
constexpr MenuDescription Menu(MenuTitle title, int width, const char* hotkeys,
                               const MenuItem (&items)[N])
{
    return {title, width, hotkeys, items, int(N)};
}

} // namespace

// The extern declaration in the header gives this table external linkage, which constexpr alone
// would not. The order is that of MenuBarHotkeys: E is its seventh letter and Editing the seventh
// menu.
constexpr MenuDescription MenuDescriptions[MenuCount] = {
    Menu({"File", 2, 4}, 10, "LFSQNPRCWGOT", FileItems),
    Menu({"Window", 9, 6}, 6, "CSNOPZR", WindowItems),
    Menu({"Block", 18, 5}, 14, "LHKCMDUBEOFS", BlockItems),
    Menu({"Search", 26, 6}, 7, "FRA", SearchItems),
    Menu({"Print", 35, 5}, 23, "ABFLPTO", PrintItems),
    Menu({"Macro", 43, 5}, 13, "MRWE", MacroItems),
    Menu({"Editing", 51, 7}, 21, "ADEIJSUOR", EditingItems),
    Menu({"Other", 61, 5}, 22, "AIWPCRBEST", OtherItems),
    Menu({"Quit", 69, 4}, 14, "QX", QuitItems),
};

// The numbers count from 1 in OtherItems, so 7 is "set Backups off"; moving or inserting an item
// there shifts them.
constexpr MenuSwitchLabel MenuSwitchLabels[MenuSwitchCount] = {
    {1, &SettingsRecord::AutoIndent},    {2, &SettingsRecord::InsertMode},
    {3, &SettingsRecord::WordWrap},      {7, &SettingsRecord::MakeBackups},
    {8, &SettingsRecord::EnterMatching}, {9, &SettingsRecord::SwapMode},
};

/*
 * Maps the textual name of each listed setting to a place in the settings record: a type, a byte
 * offset and a size. The macros build the rows at compile time, and FindSetting searches them by
 * name. Code that holds a row reaches the value by adding the offset to the address of a record,
 * and uses the type to tell how its bytes are to be understood. No setting's value is stored here,
 * so one table serves any number of records.
 */
#include "base/setting_names.h"

#include "base/settings.h"

#include <cstring>
#include <utility>

// Offsets into the record rather than pointers, so the table is constant
// data and a test can point it at a record of its own.
#define SETTING(name, type, field)                                                                 \
    {                                                                                              \
        name, SettingType::type, offsetof(SettingsRecord, field),                                  \
            sizeof(std::declval<SettingsRecord&>().field)                                          \
    }

// Like SETTING, but with the type fixed to Choice and one more member, the accepted words in a
// single string separated by spaces, as in "auto utf8 cp437". Rows made by SETTING leave that
// member at its default. The sizeof operand is never evaluated, so declval needs no real record.
// Offset and size both follow the field when the record changes, but the type is written by hand
// in each row, and nothing here checks it against the field. The quoted name is independent too:
// "TabTable1.ext" stands for TabTable[0].ext, one less than the number in the name.
#define CHOICE_SETTING(name, field, choices)                                                       \
    {                                                                                              \
        name, SettingType::Choice, offsetof(SettingsRecord, field),                                \
            sizeof(std::declval<SettingsRecord&>().field), choices                                 \
    }

// In the order of the settings record.
constexpr SettingName SettingNames[] = {
    SETTING("TextColor", Color, TextColor),
    SETTING("CursorLineColor", Color, CursorLineColor),
    SETTING("BlockColor", Color, BlockColor),
    SETTING("StatusColor", Color, StatusColor),
    SETTING("EofMarkerColor", Color, EofMarkerColor),
    SETTING("FoundColor", Color, FoundColor),
    SETTING("PromptColor", Color, PromptColor),
    SETTING("ErrorColor", Color, ErrorColor),
    SETTING("PopupFrameColor", Color, PopupFrameColor),
    SETTING("ScreenFrameColor", Color, ScreenFrameColor),
    SETTING("MenuColor", Color, MenuColor),
    SETTING("MenuSelectColor", Color, MenuSelectColor),
    SETTING("HelpColor", Color, HelpColor),
    SETTING("ScreenRows", Number, ScreenRows),
    SETTING("DetectAdapter", Flag, DetectAdapter),
    SETTING("SnowCheck", Flag, SnowCheck),
    SETTING("ScreenFrame", Flag, ScreenFrame),
    SETTING("StatusLineAtBottom", Flag, StatusLineAtBottom),
    SETTING("RestoreUserScreen", Flag, RestoreUserScreen),
    SETTING("ControlCursorShape", Flag, ControlCursorShape),
    SETTING("BlockCursor", Flag, BlockCursor),
    SETTING("OverwriteCursorSize", Number, OverwriteCursorSize),
    SETTING("InsertCursorSize", Number, InsertCursorSize),
    SETTING("ShowEofMarker", Flag, ShowEofMarker),
    SETTING("StatusFillChar", Character, StatusFillChar),
    SETTING("HorizontalScrollStep", Number, HorizontalScrollStep),
    SETTING("EnhancedKeyboard", Flag, EnhancedKeyboard),
    SETTING("LiteralScanCode", Number, LiteralScanCode),
    SETTING("EscapeOpensMenu", Flag, EscapeOpensMenu),
    SETTING("Sound", Flag, Sound),
    SETTING("EscTimeoutMs", Number, EscTimeoutMs),
    SETTING("InsertMode", Flag, InsertMode),
    SETTING("AutoIndent", Flag, AutoIndent),
    SETTING("IndentFromAbove", Flag, IndentFromAbove),
    SETTING("WordWrap", Flag, WordWrap),
    SETTING("RightMargin", Number, RightMargin),
    SETTING("EnterMatching", Flag, EnterMatching),
    SETTING("EnterMatchOpen", Characters, EnterMatchOpen),
    SETTING("EnterMatchClose", Characters, EnterMatchClose),
    SETTING("EnterKeepsLine", Flag, EnterKeepsLine),
    SETTING("DeleteJoinsLines", Flag, DeleteJoinsLines),
    SETTING("StripTrailingSpaces", Flag, StripTrailingSpaces),
    SETTING("UndeleteLimit", Number, UndeleteLimit),
    SETTING("UndoLevels", Number, UndoLevels),
    SETTING("UndoMemory", Number, UndoMemory),
    SETTING("BlockDefaultsToLine", Flag, BlockDefaultsToLine),
    SETTING("PasteLinesAbove", Flag, PasteLinesAbove),
    SETTING("TabShiftsBlock", Flag, TabShiftsBlock),
    SETTING("TabsExpand", Flag, TabsExpand),
    SETTING("TabsOut", Flag, TabsOut),
    SETTING("SmartTabs", Flag, SmartTabs),
    SETTING("DefaultPhysicalTabWidth", Number, DefaultPhysicalTabWidth),
    SETTING("DefaultCursorTabWidth", Number, DefaultCursorTabWidth),
    SETTING("TabTable1.ext", Text, TabTable[0].ext),
    SETTING("TabTable1.physicalWidth", Number, TabTable[0].physicalWidth),
    SETTING("TabTable1.cursorWidth", Number, TabTable[0].cursorWidth),
    SETTING("TabTable2.ext", Text, TabTable[1].ext),
    SETTING("TabTable2.physicalWidth", Number, TabTable[1].physicalWidth),
    SETTING("TabTable2.cursorWidth", Number, TabTable[1].cursorWidth),
    SETTING("TabTable3.ext", Text, TabTable[2].ext),
    SETTING("TabTable3.physicalWidth", Number, TabTable[2].physicalWidth),
    SETTING("TabTable3.cursorWidth", Number, TabTable[2].cursorWidth),
    SETTING("TabTable4.ext", Text, TabTable[3].ext),
    SETTING("TabTable4.physicalWidth", Number, TabTable[3].physicalWidth),
    SETTING("TabTable4.cursorWidth", Number, TabTable[3].cursorWidth),
    SETTING("TabTable5.ext", Text, TabTable[4].ext),
    SETTING("TabTable5.physicalWidth", Number, TabTable[4].physicalWidth),
    SETTING("TabTable5.cursorWidth", Number, TabTable[4].cursorWidth),
    SETTING("TabTable6.ext", Text, TabTable[5].ext),
    SETTING("TabTable6.physicalWidth", Number, TabTable[5].physicalWidth),
    SETTING("TabTable6.cursorWidth", Number, TabTable[5].cursorWidth),
    SETTING("CModeDetect", Flag, CModeDetect),
    SETTING("CModeExtensions", ExtensionList, CModeExtensions),
    SETTING("MakeBackups", Flag, MakeBackups),
    SETTING("WriteEofMark", Flag, WriteEofMark),
    SETTING("LoadAllMatchesCmdLine", Flag, LoadAllMatchesCmdLine),
    SETTING("LoadAllMatchesPrompt", Flag, LoadAllMatchesPrompt),
    SETTING("DefaultExtensions1", Text, DefaultExtensions[0]),
    SETTING("DefaultExtensions2", Text, DefaultExtensions[1]),
    SETTING("DefaultExtensions3", Text, DefaultExtensions[2]),
    SETTING("DefaultExtensions4", Text, DefaultExtensions[3]),
    SETTING("DefaultExtensions5", Text, DefaultExtensions[4]),
    SETTING("DefaultExtensions6", Text, DefaultExtensions[5]),
    SETTING("PromptAfterLastQuit", Flag, PromptAfterLastQuit),
    SETTING("CloseWindowsOnQuit", Flag, CloseWindowsOnQuit),
    SETTING("RestoreStartDirectory", Flag, RestoreStartDirectory),
    SETTING("SplitAsksFile", Flag, SplitAsksFile),
    SETTING("SearchOptions", Text, SearchOptions),
    SETTING("ReplaceOptions", Text, ReplaceOptions),
    SETTING("PrinterLeftMargin", Number, PrinterLeftMargin),
    SETTING("PrinterPageLength", Number, PrinterPageLength),
    SETTING("PrinterTopMargin", Number, PrinterTopMargin),
    SETTING("PrinterBottomMargin", Number, PrinterBottomMargin),
    SETTING("PrintFinalFormfeed", Flag, PrintFinalFormfeed),
    SETTING("PrinterCommand", Text, PrinterCommand),
    SETTING("PrinterFile", Text, PrinterFile),
    SETTING("StackSize", Number, StackSize),
    SETTING("MemoryReserve", Number, MemoryReserve),
    SETTING("SwapMode", Number, SwapMode),
    SETTING("SwapDrive", Character, SwapDrive),
    SETTING("MarkShellPrompt", Flag, MarkShellPrompt),
    CHOICE_SETTING("Encoding", Encoding, "auto utf8 cp437"),
    SETTING("BadByteColor", Number, BadByteColor),
};

#undef SETTING
#undef CHOICE_SETTING

// The array's length comes from its initialiser, so the count is worked out here, where the whole
// array is visible. Dividing its total size by the size of one row keeps the count right when a
// row is added or removed, with no number to update by hand.
const size_t SettingNameCount = sizeof(SettingNames) / sizeof(SettingNames[0]);

// Returns a pointer into the constant table, so the caller frees nothing and the row stays valid
// for the whole run. The name need not end in a null character, since a string view carries its
// own length. The comparison is exact: "textcolor" does not find "TextColor", and "TabTable1" does
// not find "TabTable1.ext".
const SettingName* FindSetting(std::string_view name)
{
    // A plain walk from the first row, so the rows need no sorting and can keep the order of the
    // record. If a name were listed twice, the earlier row would be the one found.
    for (const SettingName& setting : SettingNames)
        if (name == setting.name)
            return &setting;
    // An unknown name, an empty one included, ends here, so callers have to test for null before
    // they use the row.
    return nullptr;
}

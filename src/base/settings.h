// The settings record: every configuration value, with built-in defaults.
//
// A flag is on when non-zero; toggle commands flip bit 0. Numbers are
// unsigned unless a comment says otherwise. Colours are PC text attributes
// (bits 0-3 foreground, 4-6 background, 7 bright background).
#pragma once

#include <climits>
#include <cstdint>

// One per-extension tab rule, 10 bytes: the extension with its dot (a text
// that starts with NUL never matches a name), the two widths little-endian,
// one unused byte. Packed so the table keeps its documented layout.
struct [[gnu::packed]] TabTableEntry {
    char ext[5];            // ".ext", NUL-padded
    uint16_t physicalWidth; // tab width of the file's tab characters
    uint16_t cursorWidth;   // distance the Tab key moves
    uint8_t spare;          // 0
};
static_assert(sizeof(TabTableEntry) == 10);

// The values of Encoding: how the bytes of a text are read as characters.
enum EncodingValue : uint8_t {
    EncodingAuto = 0,  // utf8 where the locale's character set is UTF-8, else cp437
    EncodingUtf8 = 1,  // UTF-8 sequences are characters, drawn as themselves
    EncodingCp437 = 2, // every byte is a character: its code page 437 glyph
};

struct SettingsRecord {
    // Colours.
    uint8_t TextColor = 0x1F;
    uint8_t CursorLineColor = 0x0F;
    uint8_t BlockColor = 0x70;
    uint8_t StatusColor = 0x71;
    uint8_t EofMarkerColor = 0x14;
    uint8_t FoundColor = 0x78;
    uint8_t PromptColor = 0x0F;
    uint8_t ErrorColor = 0x40;
    uint8_t PopupFrameColor = 0x3F;
    uint8_t ScreenFrameColor = 0x1F;
    uint8_t MenuColor = 0x3F;
    uint8_t MenuSelectColor = 0x70;
    uint8_t HelpColor = 0x30;

    // Screen and cursor.
    uint16_t ScreenRows = 25; // rows assumed without adapter detection; 0: ask
    uint8_t DetectAdapter = 1;
    uint8_t SnowCheck = 1;          // no effect on a terminal; kept as a setting
    uint8_t ScreenFrame = 1;        // frame round the screen; status lines overlay it
    uint8_t StatusLineAtBottom = 1; // a window's status line is its bottom row
    uint8_t RestoreUserScreen = 1;
    uint8_t ControlCursorShape = 1;
    uint8_t BlockCursor = 0;
    uint8_t OverwriteCursorSize = 1;
    uint8_t InsertCursorSize = 4;
    uint8_t ShowEofMarker = 1;
    uint8_t StatusFillChar = ' ';
    uint16_t HorizontalScrollStep = 1; // columns moved by ScreenLeft / ScreenRight

    // Keyboard and menus.
    uint8_t EnhancedKeyboard = 1;
    uint8_t LiteralScanCode = 0;
    uint8_t EscapeOpensMenu = 1;
    uint8_t Sound = 1;
    uint16_t EscTimeoutMs = 25; // a lone Esc is told from an Alt prefix after this

    // Editing.
    uint8_t InsertMode = 1;
    uint8_t AutoIndent = 0;
    uint8_t IndentFromAbove = 0;
    uint8_t WordWrap = 0;
    uint16_t RightMargin = 80;
    uint8_t EnterMatching = 0;
    char EnterMatchOpen[4] = {'(', '[', '"', '{'};
    char EnterMatchClose[4] = {')', ']', '"', '}'};
    uint8_t EnterKeepsLine = 0;
    uint8_t DeleteJoinsLines = 1;
    uint8_t StripTrailingSpaces = 1;
    uint16_t UndeleteLimit = 50;  // entries per undelete buffer; 0 keeps none
    uint16_t UndoLevels = 1000;   // undo steps kept per file; 0 turns undo off
    uint32_t UndoMemory = 262144; // kilobytes the undo history of all files may take
    uint8_t BlockDefaultsToLine = 1;
    uint8_t PasteLinesAbove = 0;
    uint8_t TabShiftsBlock = 0;

    // Tabs and C mode.
    uint8_t TabsExpand = 1;
    uint8_t TabsOut = 0;
    uint8_t SmartTabs = 0;
    uint16_t DefaultPhysicalTabWidth = 8;
    uint16_t DefaultCursorTabWidth = 8;
    TabTableEntry TabTable[6] = {
        {{0, 'c', 0, 0, 0}, 8, 8, 0},     {{0, 'p', 'a', 's', 0}, 8, 8, 0},
        {{0, 'i', 'n', 'c', 0}, 8, 8, 0}, {{0, 'a', 's', 'm', 0}, 8, 8, 0},
        {{0, 'h', 0, 0, 0}, 8, 8, 0},     {{0, 'd', 'o', 'c', 0}, 8, 8, 0},
    };
    uint8_t CModeDetect = 0;
    // Extensions without dots, each followed by a NUL; a name's extension is
    // searched anywhere in these 20 bytes, so tails such as "pp" match too.
    char CModeExtensions[20] = {'c', 0, 'h', 0,   'c', 'p', 'p', 0,   'h', 'p',
                                'p', 0, 'c', 'x', 'x', 0,   'h', 'x', 'x', 0};

    // Files and windows.
    uint8_t MakeBackups = 0;
    uint8_t WriteEofMark = 0;
    uint8_t LoadAllMatchesCmdLine = 1;
    uint8_t LoadAllMatchesPrompt = 1;
    // ".ext" slots, NUL-terminated; the list ends at the first slot whose first
    // byte is 0, so the shipped slots (NUL, then c, pas, ...) are all inert.
    char DefaultExtensions[6][5] = {
        {0, 'c'},           {0, 'p', 'a', 's'}, {0, 'i', 'n', 'c'},
        {0, 'a', 's', 'm'}, {0, 'h'},           {0, 'd', 'o', 'c'},
    };
    uint8_t PromptAfterLastQuit = 1;
    uint8_t CloseWindowsOnQuit = 1;
    uint8_t RestoreStartDirectory = 1;
    uint8_t SplitAsksFile = 1;

    // Search.
    char SearchOptions[6] = "IG";
    char ReplaceOptions[8] = "IG";

    // Printing.
    uint16_t PrinterLeftMargin = 0;
    uint16_t PrinterPageLength = 60;
    uint16_t PrinterTopMargin = 0;
    uint16_t PrinterBottomMargin = 0;
    uint8_t PrintFinalFormfeed = 1;
    char PrinterCommand[256] = "lpr"; // the spooler printed text is piped into
    char PrinterFile[PATH_MAX] = "";  // when set, printing appends to this file instead

    // Memory, shell and swapping.
    uint16_t StackSize = 2048;
    uint32_t MemoryReserve = 0; // 16-byte paragraphs left to the system
    uint8_t SwapMode = 0;       // 0 none, 1 disk, 2 expanded memory then disk
    char SwapDrive = 'C';
    uint8_t MarkShellPrompt = 1;

    // Text.
    uint8_t Encoding = EncodingAuto; // start-up settles auto as utf8 or cp437
    uint8_t BadByteColor = 0x4F;     // under utf8, a byte that is part of no character
};

extern SettingsRecord Settings;

// Puts every setting back to its default.
void InitSettings();

constexpr bool IsOn(uint8_t flag)
{
    return flag != 0;
}

// Whether the text is read as UTF-8. Until start-up settles it, auto reads
// as cp437.
inline bool Utf8Text()
{
    return Settings.Encoding == EncodingUtf8;
}
inline void Toggle(uint8_t& flag)
{
    flag ^= 1;
}

// A tab width the editor can divide by: anything outside 1..12 is taken as 8.
constexpr int UsableTabWidth(unsigned width)
{
    return width >= 1 && width <= 12 ? int(width) : 8;
}

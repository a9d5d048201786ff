/*
 * Checks the translation of key names and whole key scripts into 16-bit key codes, with the scan
 * code in the high byte and the character in the low one. Single names go through KeyCodeOfName,
 * which gives -1 for a name it cannot turn into a code. ParseKeyScript reads text in which names
 * stand between angle brackets and other characters stand for themselves, and it either fills the
 * list of keys or returns false with a message that gives the position.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One expected translation; "a" gives 0x1E61, scan code 0x1E and character 0x61.
struct NameCase {
    const char* name;
    KeyCode code;
};

// One row per kind of key and per modifier column, values as the enhanced
// keyboard service reports them.
// clang-format off
constexpr NameCase NameCases[] = {
    {"Enter", 0x1C0D},     {"Ctrl-Enter", 0x1C0A}, {"Alt-Enter", 0x1C00},
    {"Esc", 0x011B},       {"Alt-Esc", 0x0100},    {"Tab", 0x0F09},
    {"Shift-Tab", 0x0F00}, {"Ctrl-Tab", 0x9400},   {"BkSp", 0x0E08},
    {"Ctrl-BkSp", 0x0E7F}, {"Space", 0x3920},      {"Up", 0x4800},
    {"Down", 0x5000},      {"Left", 0x4B00},       {"Right", 0x4D00},
    {"Home", 0x4700},      {"End", 0x4F00},        {"PgUp", 0x4900},
    {"PgDn", 0x5100},      {"Ins", 0x5200},        {"Del", 0x5300},
    {"Ctrl-Left", 0x7300}, {"Ctrl-Right", 0x7400}, {"Ctrl-PgUp", 0x8400},
    {"Ctrl-PgDn", 0x7600}, {"Ctrl-Home", 0x7700},  {"Ctrl-End", 0x7500},
    {"Ctrl-Ins", 0x9200},  {"Shift-Up", 0x4800},   {"F1", 0x3B00},
    {"F10", 0x4400},       {"F11", 0x8500},        {"F12", 0x8600},
    {"Shift-F1", 0x5400},  {"Shift-F7", 0x5A00},   {"Ctrl-F1", 0x5E00},
    {"Alt-F1", 0x6800},    {"Alt-F9", 0x7000},     {"Alt-F10", 0x7100},
    {"Shift-F12", 0x8800}, {"Ctrl-F12", 0x8A00},   {"Alt-F12", 0x8C00},
    {"GreyPlus", 0x4E2B},  {"GreyMinus", 0x4A2D},  {"GreyStar", 0x372A},
    {"GreySlash", 0xE02F}, {"GreyEnter", 0xE00D},  {"Ctrl-GreyEnter", 0xE00A},
    {"Pad0", 0x5230},      {"PadDot", 0x532E},     {"Ctrl-PrtSc", 0x7200},
    {"a", 0x1E61},         {"A", 0x1E41},          {"Shift-a", 0x1E41},
    {"Ctrl-K", 0x250B},    {"Ctrl-k", 0x250B},     {"Ctrl-Shift-K", 0x250B},
    {"Alt-X", 0x2D00},     {"Alt-Ctrl-X", 0x2D00}, {"Ctrl-Q", 0x1011},
    {"Alt-1", 0x7800},     {"Alt-=", 0x8300},      {"Alt-+", 0x8300},
    {"Alt--", 0x8200},     {"Ctrl-]", 0x1B1D},     {"Ctrl-[", 0x1A1B},
    {"Ctrl-_", 0x0C1F},    {"Ctrl-\\", 0x2B1C},    {"Ctrl-2", 0x0300},
    {"Ctrl-6", 0x071E},    {"1", 0x0231},          {"!", 0x0221},
    {"Shift-1", 0x0221},   {"`", 0x2960},          {"~", 0x297E},
    {"/", 0x352F},         {"lt", 0x333C},         {"Char-27", 0x001B},
    {"Char-0", 0x0000},    {"Char-255", 0x00FF},   {"0x2D00", 0x2D00},
    {"0xe00d", 0xE00D},    {"0x1", 0x0001},        {"enter", 0x1C0D},
    {"PadHome", 0x4700},   {"PadBegin", 0x4C00},   {"Shift-PadHome", 0x4737},
    {"Shift-Pad0", 0x5200}, {"Shift-PadDel", 0x532E}, {"Ctrl-PadBegin", 0x8F00},
};
// clang-format on

TEST(KeyScript, NamesGiveTheirBiosPairs)
{
    // The result is compared as an int, wider than a key code, so that -1 stays distinct from
    // valid codes, including the 0 of "Char-0".
    for (const NameCase& c : NameCases)
        EXPECT_EQ(KeyCodeOfName(c.name), int(c.code)) << c.name;
}

TEST(KeyScript, UnknownNamesAndKeysWithoutAPair)
{
    // The list goes just past several limits: "F13" after F12, "Char-256" after the last byte and
    // "0x10000" after the last 16-bit value. "Ctrl-Ctrl-K" repeats a modifier, whereas two
    // different ones, as in "Alt-Ctrl-X", are accepted.
    for (const char* name : {"",       "Foo",      "Ctrl-",    "Ctrl-Ctrl-K", "Hyper-A", "F13",
                             "F0",     "Char-256", "Char-",    "Char-x",      "0x",      "0x10000",
                             "0xG0",   "PrtSc",    "Alt-Pad0", "Alt-PadHome", "Ctrl-1",  "Ctrl-=",
                             "Ctrl-;", " ",        "ab",       "Ctrl-Foo"})
        EXPECT_EQ(KeyCodeOfName(name), -1) << '"' << name << '"';
}

TEST(KeyScript, ScriptMixesCharactersAndNamesAndIgnoresLineEnds)
{
    std::vector<KeyCode> keys;
    std::string error;
    // The three names before "c" give 0x2600, 0x5000 and 0x250B, and the line ends between them
    // and before the tab give nothing. The tab and the lone '>' are typed as keys, and the two
    // UTF-8 bytes of é become the single code 0x0082.
    ASSERT_TRUE(ParseKeyScript("<Alt-L><Down>\n<Ctrl-K>c a<lt>\r\n\t>é", keys, error)) << error;
    std::vector<KeyCode> expected = {0x2600, 0x5000, 0x250B, 0x2E63, 0x3920,
                                     0x1E61, 0x333C, 0x0F09, 0x343E, 0x0082};
    EXPECT_EQ(keys, expected);
}

TEST(KeyScript, BadTokenIsNamedWithItsPosition)
{
    struct BadCase {
        const char* script;
        const char* message;
    };
    // Lines and columns count from one, and the column is that of the opening bracket: in
    // "yz<Enter><Nope>" 2 letters and 7 characters come first, giving column 10. A line end also
    // cuts off a name that was not closed.
    const BadCase cases[] = {
        {"ab<Ctrl-Foo>cd", "line 1, column 3: unknown key name <Ctrl-Foo>"},
        {"x\nyz<Enter><Nope>", "line 2, column 10: unknown key name <Nope>"},
        {"abc<Ctrl-K", "line 1, column 4: unclosed key name <Ctrl-K"},
        {"<Up\n>", "line 1, column 1: unclosed key name <Up"},
        {"a\x01", "line 1, column 2: no key types the byte 1"},
        {"\xff", "line 1, column 1: no key types the byte 255"},
        {"\xe2\x82\xac", "line 1, column 1: no key types the byte 226 (not in code page 437)"},
    };
    for (const BadCase& c : cases) {
        std::vector<KeyCode> keys;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, keys, error)) << c.script;
        EXPECT_EQ(error, c.message) << c.script;
    }
}

} // namespace

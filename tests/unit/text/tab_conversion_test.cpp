/*
 * Checks how tabs become blanks, how blanks become tabs, and which tab widths a file name selects.
 * The conversions take their width and switches from CurrentBuffer and Settings rather than as
 * arguments, so a test sets these before the call. SetTabsForName works the other way: it reads
 * Settings and writes the widths and the C mode into CurrentBuffer.
 */
#include "text/tab_conversion.h"
#include "text/tab_widths.h"
#include "text_test_support.h"

#include <cstring>
#include <string>

namespace {

using namespace text_test;
using namespace std::string_literals;

// Wraps the byte-buffer functions so that cases can be written and compared as strings.
class TabConversion : public TextStore {
  protected:
    // The output goes to a buffer of MaxLineLength bytes, so limit must not be larger than that.
    std::string Expand(const std::string& text, int limit = MaxLineLength)
    {
        uint8_t out[MaxLineLength];
        int length =
            ExpandTabs(reinterpret_cast<const uint8_t*>(text.data()), int(text.size()), out, limit);
        return std::string(reinterpret_cast<char*>(out), size_t(length));
    }
    // Takes its own copy, because CompressTabs rewrites the text in place; the returned length
    // says how much of it still counts.
    std::string Compress(std::string text)
    {
        int length = CompressTabs(reinterpret_cast<uint8_t*>(text.data()), int(text.size()));
        return text.substr(0, size_t(length));
    }
};

TEST_F(TabConversion, ExpandFillsToTheNextStopAndNeverPassesTheLimit)
{
    struct Case {
        int width;
        std::string text;
        int limit;
        std::string expanded;
    };
    // The limit can fall inside a tab's blanks: "ab\tcd" at width 8 and limit 5 gets three of its
    // six blanks and loses "cd". A tab that starts on a stop fills a whole width, so after 40
    // characters two tabs reach 56, and a limit of 60 leaves room for four more.
    const Case cases[] = {
        {8, "\tx", 512, std::string(8, ' ') + "x"},
        {8, "ab\tc", 512, "ab      c"},
        {8, "abcdefgh\tc", 512, "abcdefgh        c"},
        {4, "a\t\tb", 512, "a       b"},
        {8, "ab\tcd", 5, "ab   "},
        {8, "abcdef", 4, "abcd"},
        {8, std::string(40, 'w') + "\t" + std::string(30, 'v'), 512,
         std::string(40, 'w') + std::string(8, ' ') + std::string(30, 'v')},
        {8, std::string(40, 'w') + "\t\t" + std::string(30, 'v'), 60,
         std::string(40, 'w') + std::string(16, ' ') + std::string(4, 'v')},
        {8, std::string(70, 'u'), 64, std::string(64, 'u')},
        {4, "x\t" + std::string(20, 'y') + "\t", 29, "x   " + std::string(20, 'y') + "    "},
        {4, "x\t" + std::string(20, 'y') + "\t", 26, "x   " + std::string(20, 'y') + "  "},
    };
    for (const Case& c : cases) {
        CurrentBuffer.PhysicalTabWidth = c.width;
        EXPECT_EQ(Expand(c.text, c.limit), c.expanded) << c.text;
    }
}

TEST_F(TabConversion, ExpandCopiesUnchangedWhenTabsExpandIsOff)
{
    // With the switch off the tab byte itself is copied.
    Settings.TabsExpand = 0;
    EXPECT_EQ(Expand("a\tb"), "a\tb");
}

TEST_F(TabConversion, CompressTurnsRunsEndingOnStopsIntoTabs)
{
    struct Case {
        int width;
        std::string text;
        std::string compressed;
    };
    // Stops count from the start of the line, not of the run: at width 4, ten blanks pass the
    // stops at 4 and 8 and become two tabs, and the last two stay. The final three cases show that
    // blanks after a quote of either kind, or after a tab already in the text, are left alone.
    const Case cases[] = {
        {8, std::string(8, ' ') + "x", "\tx"},
        {8, "a"s + std::string(7, ' ') + "b", "a\tb"},
        {8, "abcdefg b", "abcdefg b"}, // one space ending on a stop stays a space
        {8, "ab  ", "ab  "},           // a run not reaching a stop stays
        {4, std::string(10, ' ') + "x", "\t\t  x"},
        {8, "x 'a"s + std::string(9, ' ') + "b", "x 'a"s + std::string(9, ' ') + "b"},
        {8, "\""s + std::string(8, ' ') + "x", "\""s + std::string(8, ' ') + "x"},
        {8, "\t"s + std::string(8, ' ') + "x", "\t"s + std::string(8, ' ') + "x"},
    };
    for (const Case& c : cases) {
        CurrentBuffer.PhysicalTabWidth = c.width;
        EXPECT_EQ(Compress(c.text), c.compressed) << c.text;
    }
}

class TabWidths : public TextStore {};

// The table of extensions sets the widths and a separate list sets the C mode. A name found in
// neither gets the default widths and C mode 0.
TEST_F(TabWidths, NameSetsWidthsFromTheTableAndCModeFromTheList)
{
    Settings.CModeDetect = 1;
    Settings.DefaultPhysicalTabWidth = 4;
    Settings.DefaultCursorTabWidth = 0; // unusable: taken as 8
    // Five bytes, so that the terminator is copied with the four characters.
    std::memcpy(Settings.TabTable[2].ext, ".pas", 5);
    Settings.TabTable[2].physicalWidth = 3;
    Settings.TabTable[2].cursorWidth = 2;
    struct Case {
        const char* name;
        int physical, cursor;
        uint8_t cMode;
    };
    // The table wants the whole extension, so ".pa" does not find ".pas", while the C list accepts
    // ".pp" as the end of a longer entry. A name that consists only of the extension still
    // matches.
    const Case cases[] = {
        {"/src/main.cpp", 4, 8, 1},   {"/src/main.pp", 4, 8, 1}, // a tail of a listed extension
        {"/src/main.CPP", 4, 8, 0},                              // case matters
        {"/src/unit.pas", 3, 2, 0},   {"/src/unit.pa", 4, 8, 0}, {"/src/.pas", 3, 2, 0},
        {"/src.c/Makefile", 4, 8, 0}, // the dot is not in the last component
        {"/src/notes.", 4, 8, 0},     {"/src/c", 4, 8, 0},
    };
    for (const Case& c : cases) {
        // A value that is neither result, so a call that left the flag alone would be noticed.
        CurrentBuffer.CMode = 7;
        SetTabsForName(c.name);
        EXPECT_EQ(CurrentBuffer.PhysicalTabWidth, c.physical) << c.name;
        EXPECT_EQ(CurrentBuffer.CursorTabWidth, c.cursor) << c.name;
        EXPECT_EQ(CurrentBuffer.CMode, c.cMode) << c.name;
    }
}

TEST_F(TabWidths, ShippedTableMatchesNothing)
{
    // Runs on the settings the fixture provides, with no table entry filled in.
    SetTabsForName("/src/main.c");
    EXPECT_EQ(CurrentBuffer.PhysicalTabWidth, 8);
    EXPECT_EQ(CurrentBuffer.CMode, 0) << "C mode detection is off by default";
}

} // namespace

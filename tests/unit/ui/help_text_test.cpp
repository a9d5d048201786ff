/*
 * Checks the packed help text and the tables behind it. ExpandHelpLine is first tried on small
 * byte strings, then on the stored text, whose lines are compared with the expected screen. The
 * table tests then tie each entry to the program: its label to the command table, its key to the
 * default key map. For the keys, ScriptOf turns the written form into a key script, and
 * ExpectKeyRuns plays that script and compares the command that comes out.
 */
#include "app/command_table.h"
#include "screen_fixture.h"
#include "ui/help_text.h"
#include "ui/menu_data.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// Every line of a stored text, expanded, until the text ends.
std::vector<std::string> ExpandAll(std::span<const uint8_t> text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    char line[HelpLineCapacity];
    // ExpandHelpLine moves `at` on to the next line itself; a negative length means the text has
    // ended.
    for (int length; (length = ExpandHelpLine(text, at, line)) >= 0;)
        lines.emplace_back(line, size_t(length));
    return lines;
}

std::vector<std::string> ExpandBytes(std::initializer_list<uint8_t> bytes)
{
    // The copy gives the bytes a home for as long as ExpandAll reads them through its span.
    std::vector<uint8_t> text(bytes);
    return ExpandAll(text);
}

using Lines = std::vector<std::string>;

// After FFh, a count below 80h gives that many blanks. With 80h added, the count applies to the
// byte that follows: FFh 84h '-' is four dashes. A repeat of length 0 still uses up its byte, so
// the 'z' below does not show.
TEST(HelpTextExpansion, RunsOfBlanksAndOfRepeatedBytes)
{
    EXPECT_EQ(ExpandBytes({'a', 0xFF, 3, 'b', 0, 0}), Lines{"a   b"});
    EXPECT_EQ(ExpandBytes({0xFF, 0x84, '-', '|', 0, 0}), Lines{"----|"});
    // The byte after a repeat count is repeated even when it is 0 or FFh.
    EXPECT_EQ(ExpandBytes({0xFF, 0x82, 0, 'x', 0, 0}), Lines{std::string("\0\0x", 3)});
    EXPECT_EQ(ExpandBytes({0xFF, 0x82, 0xFF, 0, 0}), Lines{"\xFF\xFF"});
    // Runs of length 0 give nothing.
    EXPECT_EQ(ExpandBytes({'a', 0xFF, 0, 0xFF, 0x80, 'z', 'b', 0, 0}), Lines{"ab"});
}

TEST(HelpTextExpansion, AnEmptyLineOrTheEndOfTheDataEndsTheText)
{
    // Two zeros in a row end the text, so the 'b' behind them is not reached. A line meant to look
    // blank has to hold a blank.
    EXPECT_EQ(ExpandBytes({'a', 0, ' ', 0, 0, 'b', 0, 0}), (Lines{"a", " "}));
    EXPECT_EQ(ExpandBytes({0}), Lines{});
    EXPECT_EQ(ExpandBytes({}), Lines{});
    // Data that stops inside a line or a run gives what came before.
    EXPECT_EQ(ExpandBytes({'a', 'b'}), Lines{"ab"});
    // The run's count is missing here, and in the next case the byte to repeat; either way the run
    // adds nothing.
    EXPECT_EQ(ExpandBytes({'a', 0xFF}), Lines{"a"});
    EXPECT_EQ(ExpandBytes({'a', 0xFF, 0x85}), Lines{"a"});
}

TEST(HelpTextExpansion, ALineLongerThanTheBufferIsCutAndTheNextLineStillFollows)
{
    // 127 blanks, then a run of 5: three of them would overrun the buffer.
    std::vector<uint8_t> text = {0xFF, 127, 0xFF, 0x85, 'x', 'y', 0, 'n', 'e', 'x', 't', 0, 0};
    Lines lines = ExpandAll(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], std::string(127, ' ') + "x");
    // The rest of the run and the 'y' are dropped from the output but still read past, otherwise
    // they would turn up in front of "next".
    EXPECT_EQ(lines[1], "next");
}

// ---- The stored help

TEST(HelpText, TwentyFiveLinesAtTheirColumns)
{
    Lines lines = ExpandAll(StoredHelpText());
    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(lines[0],
              "<Esc> for Menus - Selected Tavlo Commands By Function - Press Any Key to Return");
    EXPECT_EQ(lines[0].size(), 79u);
    EXPECT_EQ(lines[1], std::string(15, ' ') + "# = <Shift>" + std::string(5, ' ') + "@ = <Alt>" +
                            std::string(5, ' ') + "^ = <Ctrl>");
    // These two rows hold one blank each, because an empty line would end the help there.
    for (int blank : {3, 5})
        EXPECT_EQ(lines[size_t(blank - 1)], " ") << blank;
    EXPECT_EQ(lines[13], "  Search options: BGLIWN, X = pattern" + std::string(21, ' ') +
                             "grey keys: NumLock off");
    EXPECT_EQ(lines[15], std::string(30, ' ') + "Undo/Redo        @BkSp @-");
    EXPECT_EQ(lines[3],
              "    Cursor Movement                 Toggles                Block/Scrap Buffer");
    EXPECT_EQ(lines[14], "          File                       Editing                     Other");
    EXPECT_EQ(lines[5],
              "  Search         @S           ToggleBoxDraw    #F1        MarkLine       @L");
    EXPECT_EQ(lines[8],
              "  PrevPosition   ^QP          ToggleSmartTabs  ^QT        Cut            grey -");
    EXPECT_EQ(lines[12],
              "  ScrollDown     ^Z           43/50 line mode  ^F1        UnmarkBlock    @U");
    EXPECT_EQ(lines[16],
              "  FileMenu       @F           DeleteLine       ^Y         CenterLine     ^OT");
    EXPECT_EQ(lines[24],
              "  SaveFile       @E           UnKill           ^U         RepeatCmd      ^QQ");
}

TEST(HelpText, StoredWithBlankRunsOnly)
{
    std::span<const uint8_t> text = StoredHelpText();
    int runs = 0;
    // Walks the packed bytes and steps over the count after each run marker, so that a count is
    // not examined as a marker itself.
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != HelpRunByte)
            continue;
        ++runs;
        ASSERT_LT(at + 1, text.size());
        EXPECT_LT(text[at + 1], HelpRepeatFlag) << at;
        ++at;
    }
    // Without a minimum, a text with no runs would pass the loop unchecked.
    EXPECT_GT(runs, 50);
    // The last two bytes are the end of the last line and the empty line that ends the text.
    EXPECT_EQ(text.back(), 0);
    EXPECT_EQ(text[text.size() - 2], 0);
}

// A label that is not the name of the command its key runs.
const std::set<std::string> Aliases = {
    "Search&Replace", "43/50 line mode", "BlockMenu", "FileMenu", "Quit",
    "PrintMenu",      "Os shell",        "ReadBlock", "UnKill",
};

TEST(HelpText, EveryLabelNamesItsCommandOrIsAKnownAlias)
{
    std::set<std::string> aliasesSeen;
    auto check = [&](const HelpEntry& entry) {
        std::string label(entry.label);
        if (label != CommandTable[uint8_t(entry.command)].name)
            aliasesSeen.insert(label);
    };
    for (const auto& row : HelpUpperEntries)
        for (const HelpEntry& entry : row)
            check(entry);
    for (const auto& row : HelpLowerEntries)
        for (const HelpEntry& entry : row)
            check(entry);
    // Comparing whole sets works both ways: a new label that differs from its command's name
    // fails, and so does an alias no longer in use.
    EXPECT_EQ(aliasesSeen, Aliases);
}

// The help names the shell as the File menu does.
TEST(HelpText, TheShellEntryReadsAsItsMenuItem)
{
    std::string menuLabel;
    for (const MenuDescription& menu : MenuDescriptions)
        for (int item = 0; item < menu.count; ++item)
            if (menu.items[item].command == CommandId::DosShell)
                menuLabel = menu.items[item].label;
    std::string helpLabel;
    for (const auto& row : HelpLowerEntries)
        for (const HelpEntry& entry : row)
            if (entry.command == CommandId::DosShell)
                helpLabel = entry.label;
    // Two labels that were both not found would compare equal, so the menu's must be there first.
    ASSERT_FALSE(menuLabel.empty());
    EXPECT_EQ(helpLabel, menuLabel);
}

// ---- Every key shown is the default key of its command

// The key script for a key as the help writes it.
std::string ScriptOf(std::string_view key)
{
    // The grey keys are matched whole before the first character is looked at; the default case
    // would turn "grey -" into "<grey ->".
    if (key == "grey -")
        return "<GreyMinus>";
    if (key == "grey +")
        return "<GreyPlus>";
    if (key == "grey *")
        return "<GreyStar>";
    // The key must not be empty, since substr(1) throws on an empty string.
    std::string rest(key.substr(1));
    switch (key[0]) {
    case '@':
        return "<Alt-" + rest + ">";
    case '#':
        return "<Shift-" + rest + ">";
    case '^':
        // The second character tells a prefix from a named key: "^QP" becomes "<Ctrl-Q>P", while
        // "^F1" stays one key, "<Ctrl-F1>", as F is not among the prefixes.
        if (rest == "INS")
            return "<Ctrl-Ins>";
        // A prefix key and its second key: ^QP, ^OW, ^KR.
        if (rest.size() == 2 && std::string_view("BKOQ").find(rest[0]) != std::string_view::npos)
            return "<Ctrl-" + rest.substr(0, 1) + ">" + rest.substr(1);
        return "<Ctrl-" + rest + ">";
    default:
        return "<" + std::string(key) + ">";
    }
}

class HelpKeysTest : public ScreenFixture {
  protected:
    void ExpectKeyRuns(const HelpEntry& entry)
    {
        std::string script = ScriptOf(entry.key);
        Keys(script);
        // Message mode expands prefixes and hands PlayMacro and Literal back.
        EXPECT_EQ(GetCommand(MessageMode), entry.command) << entry.label << " " << script;
        // A key left over means the command came out before the whole script was read, as when a
        // prefix is taken for a complete key.
        EXPECT_TRUE(backend.keys.empty()) << entry.label << " " << script;
        // Clears what a failed entry left, so that it does not spoil the next one.
        backend.keys.clear();
    }
};

TEST_F(HelpKeysTest, EveryKeyShownRunsItsCommandInTheDefaultKeyMap)
{
    int checked = 0;
    // The parameter is a reference to an array of three, so a row of another length does not
    // compile.
    auto checkRow = [&](const HelpEntry(&row)[3]) {
        for (const HelpEntry& entry : row) {
            ExpectKeyRuns(entry);
            ++checked;
        }
    };
    for (const auto& row : HelpUpperEntries)
        checkRow(row);
    for (const auto& row : HelpLowerEntries)
        checkRow(row);
    // Guards against tables that lost rows: 17 rows of 3 entries make 51 keys.
    EXPECT_EQ(checked, 17 * 3);
}

TEST_F(HelpKeysTest, TheUndoAndRedoKeysShownRunUndoAndRedo)
{
    // One text holds both keys, split at its first blank: "@BkSp @-" gives "@BkSp" for the first
    // command and "@-" for the second.
    const std::string_view keys = HelpUndoRedo[1].text;
    const size_t blank = keys.find(' ');
    ASSERT_NE(blank, std::string_view::npos);
    ExpectKeyRuns({HelpUndoRedo[0].text, keys.substr(0, blank), HelpUndoRedoCommands[0]});
    ExpectKeyRuns({HelpUndoRedo[0].text, keys.substr(blank + 1), HelpUndoRedoCommands[1]});
    // The calls above compare the keys only with this table, so the table's own order is checked
    // too.
    EXPECT_EQ(HelpUndoRedoCommands[0], CommandId::Undo);
    EXPECT_EQ(HelpUndoRedoCommands[1], CommandId::Redo);
}

} // namespace

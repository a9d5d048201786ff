/*
 * Drives PromptLine with queued keys and checks the text it leaves, its return value and what it
 * draws. The return value is the length of the answer, or -1 after Escape. Ask queues the keys
 * first, since PromptLine reads until Enter or Escape, and can load a history line that serves as
 * the default text and receives the answer. The last test goes through RepeatCmd, which asks for
 * its count in the same kind of box.
 */
#include "base/loop_state.h"
#include "macro/macro_modes.h"
#include "macro/repeat_command.h"
#include "screen_fixture.h"
#include "text/line_list.h"
#include "ui/prompt_line.h"

#include <cstring>

namespace {

class PromptLineTest : public ScreenFixture {
  protected:
    char buffer[128] = {};
    char history[128] = {};

    // With a null initialHistory the field starts from whatever buffer holds, so a test can set it
    // beforehand. Otherwise history is reloaded on each call. The size is one more than the number
    // of characters allowed: 4 admits 3.
    int Ask(const std::string& keys, const char* initialHistory, int size = 79,
            bool digitsOnly = false)
    {
        Keys(keys);
        if (initialHistory)
            std::strcpy(history, initialHistory);
        return PromptLine("Prompt:", buffer, initialHistory ? history : nullptr, size, digitsOnly);
    }
};

TEST_F(PromptLineTest, HistoryIsTheInitialTextAndReceivesTheAnswer)
{
    struct Case {
        const char* keys;
        int result;
        const char* text;
    };
    // The cursor starts at the end of the default, so Left and x turn abc into abxc. Ctrl-Y
    // empties the field, and F6 cuts it from the cursor on, leaving a after Home and Right.
    const Case cases[] = {
        {"<Enter>", 3, "abc"},
        {"x<Enter>", 1, "x"},         // the first key typed replaces the default
        {"<End>x<Enter>", 4, "abcx"}, // an editing key first keeps it
        {"<F1>x<Enter>", 1, "x"},     // a key without meaning here counts for nothing
        {"<Left>x<Enter>", 4, "abxc"},
        {"<Ctrl-Y>zz<Enter>", 2, "zz"},
        {"<Home><Right><F6><Enter>", 1, "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(c.keys, "abc"), c.result) << c.keys;
        EXPECT_STREQ(buffer, c.text) << c.keys;
        EXPECT_STREQ(history, c.text) << c.keys;
    }
}

TEST_F(PromptLineTest, EscapeLeavesTheHistoryAlone)
{
    EXPECT_EQ(Ask("xyz<BkSp><Esc>", "abc"), -1);
    EXPECT_STREQ(history, "abc");
}

TEST_F(PromptLineTest, DigitsOnlyRejectsLettersButTheFirstKeyStillClearsTheField)
{
    std::strcpy(buffer, "60");
    // The rejected q still clears 60, so 5 is the whole answer. In the second call End keeps 60,
    // the a is dropped and the 1 is appended.
    EXPECT_EQ(Ask("q5<Enter>", nullptr, 6, true), 1);
    EXPECT_STREQ(buffer, "5");
    std::strcpy(buffer, "60");
    EXPECT_EQ(Ask("<End>a1<Enter>", nullptr, 6, true), 3);
    EXPECT_STREQ(buffer, "601");
}

TEST_F(PromptLineTest, OverwriteReplacesInsideTheTextAndAppendsAtItsEnd)
{
    Settings.InsertMode = 0;
    EXPECT_EQ(Ask("<Home><Right>XY<Enter>", "abcd"), 4);
    EXPECT_STREQ(buffer, "aXYd");
    EXPECT_EQ(Ask("<End>Z<Enter>", "abcd"), 5);
    EXPECT_STREQ(buffer, "abcdZ");
    EXPECT_EQ(Ask("<Home><BkSp><BkSp><Enter>", "abcd"), 4); // Backspace closes up in overwrite too
    EXPECT_EQ(Ask("<End><BkSp><Home><Right><BkSp><Enter>", "abcd"), 2);
    EXPECT_STREQ(buffer, "bc");
}

TEST_F(PromptLineTest, EditingKeysStopAtTheEndsOfTheText)
{
    struct Case {
        const char* keys;
        const char* text;
    };
    // Home or End comes first to keep the default, and the surplus keys then change nothing. In
    // the last case two deletions turn abc into c before x goes in front.
    const Case cases[] = {
        {"<Home><BkSp>x<Enter>", "xabc"},       {"<End><Del>x<Enter>", "abcx"},
        {"<Home><Left><Left>x<Enter>", "xabc"}, {"<End><Right><Right>x<Enter>", "abcx"},
        {"<Home><Del><Del>x<Enter>", "xc"},
    };
    for (const Case& c : cases) {
        Ask(c.keys, "abc");
        EXPECT_STREQ(buffer, c.text) << c.keys;
    }
}

TEST_F(PromptLineTest, TheFieldNeverGrowsPastItsSize)
{
    // size 4: at most 3 characters.
    EXPECT_EQ(Ask("abcde<Enter>", "", 4), 3);
    EXPECT_STREQ(buffer, "abc");
    // Inserting into a full field pushes its last character out.
    EXPECT_EQ(Ask("<Home><Right>X<Enter>", "abc", 4), 3);
    EXPECT_STREQ(buffer, "aXb");
}

TEST_F(PromptLineTest, InsertKeyFlipsTheEditorWideMode)
{
    EXPECT_EQ(Ask("<Home><Ins>X<Enter>", "abc"), 3);
    EXPECT_STREQ(buffer, "Xbc");
    // The switch is the editor's own setting and stays changed after the prompt ends.
    EXPECT_EQ(Settings.InsertMode, 0);
    EXPECT_EQ(backend.cursorShape, CursorShape::Thin);
}

TEST_F(PromptLineTest, EscapeAndEnterKeepTheirMeaningWhateverTheKeyMapSays)
{
    KeyMap[292] = CommandId::Exit;
    KeyMap[291] = CommandId::InsertChar;
    // Both keys were just given other commands in the key map, so the prompt has to recognise them
    // without it.
    EXPECT_EQ(Ask("ab<Enter>", ""), 2);
    EXPECT_EQ(Ask("ab<Esc>", ""), -1);
}

TEST_F(PromptLineTest, LiteralTypesAnyKeyWithoutAMessage)
{
    // Ctrl-P takes the next key as a character. Without it the Escape would end the prompt with
    // -1.
    EXPECT_EQ(Ask("<Ctrl-P><Esc><Ctrl-P><Ctrl-A><Enter>", ""), 2);
    EXPECT_EQ(buffer[0], 0x1B);
    EXPECT_EQ(buffer[1], 0x01);
}

TEST_F(PromptLineTest, PasteTypesTheScrapsFirstLineAtMost78Characters)
{
    uint32_t file = CurrentBuffer.id;
    ASSERT_NE(MakeBuffer(SystemKind, "++sys1++"), 0u);
    ASSERT_TRUE(SwitchToBuffer(file));
    // Relies on the new buffer following the file's in the ring; the next line verifies that
    // before the scrap is used.
    ScrapBuffer = BufferAt(CurrentBufferRecord).next;
    ASSERT_STREQ(BufferAt(ScrapBuffer).FileName, "++sys1++");
    EXPECT_EQ(Ask("<GreyStar>x<Enter>", "abc"), 1); // an empty scrap: nothing, and no key handled
    EXPECT_STREQ(buffer, "x");
    std::string line = "pasted" + std::string(94, 'p');
    ASSERT_TRUE(AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                             ScrapBuffer));
    ASSERT_TRUE(AppendLineTo(3, reinterpret_cast<const uint8_t*>("two"), ScrapBuffer));
    EXPECT_EQ(Ask("<GreyStar><Enter>", "abc", 79), 38); // as much as the box holds
    EXPECT_EQ(std::string(buffer).substr(0, 7), "pastedp");
    // Undrawn, the field is not cut to a box: 78 characters come, and the old
    // text after them is pushed out.
    ScreenUpdatesOff = true;
    EXPECT_EQ(Ask("<GreyStar><Enter>", "", 100), 78);
    // 78 pasted characters in front of abc make 81, within the 99 that size 100 allows, so the
    // tail from index 76 is two p and abc.
    EXPECT_EQ(Ask("<Home><GreyStar><Enter>", "abc", 100), 81);
    EXPECT_EQ(std::string(buffer).substr(76), "ppabc");
}

TEST_F(PromptLineTest, InsertFileNameTypesTheCurrentFilesName)
{
    KeyMap[59] = CommandId::InsertFileName; // F1
    EXPECT_EQ(Ask("<End><F1><Enter>", "x="), 7);
    EXPECT_STREQ(buffer, "x=a.txt");
}

TEST_F(PromptLineTest, BoxBesideTheCursorShowsPromptAndFieldAndGoesAway)
{
    std::vector<std::string> before;
    for (int row = 1; row <= 12; ++row)
        before.push_back(RowText(row));
    // The cursor is on the first text row (screen row 2): the box goes below
    // it. Row 3 is the box's top frame, row 4 the prompt, row 5 the field.
    backend.watchedRow = 4;
    Keys("<Enter>");
    std::strcpy(history, "xy");
    EXPECT_EQ(PromptLine("Search for:", buffer, history, 60, false), 2);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_EQ(backend.seen[0].substr(0, 14), "\xB3Search for:  ");
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(RowText(row), before[size_t(row - 1)]) << row;
    EXPECT_EQ(PopupDepth, 0);
}

TEST_F(PromptLineTest, NarrowBoxTakesOnlyWhatFitsInside)
{
    // A 40-column screen: the box is 40 wide, 38 inside.
    EXPECT_EQ(Ask(std::string(50, 'w') + "<Enter>", "", 60), 38);
}

TEST_F(PromptLineTest, DefaultTextIsHighlightedUntilTheFirstKey)
{
    Settings.BlockColor = 0x70;
    Settings.PromptColor = 0x0F;
    backend.watchedRow = PopupTopRow(2) + 2; // the field's row inside the box
    EXPECT_EQ(Ask("<End>x<Enter>", "abc"), 4);
    // One snapshot before each key is handled: the first shows the default highlighted, the second
    // the plain colour after End, the third the text with x.
    ASSERT_EQ(backend.seenColours.size(), 3u);
    EXPECT_EQ(backend.seen[0].substr(1, 4), "abc ");
    EXPECT_EQ(backend.seenColours[0][1], char(0x70));
    EXPECT_EQ(backend.seenColours[1][1], char(0x0F));
    EXPECT_EQ(backend.seen[2].substr(1, 5), "abcx ");
}

TEST_F(PromptLineTest, WithFourBoxesOpenThePromptUsesTheStatusLine)
{
    for (int i = 0; i < PopupCapacity; ++i)
        ASSERT_TRUE(PopupOpen(20, 1 + i, 30, 3 + i, 0, ""));
    backend.watchedRow = StatusScreenRow();
    Keys("12<Enter>");
    EXPECT_EQ(PromptLine("Goto line:", buffer, nullptr, 6, true), 2);
    ASSERT_EQ(backend.seen.size(), 3u);
    // The third snapshot is taken as Enter is read, when both digits are on the line.
    EXPECT_EQ(backend.seen[2].substr(1, 14), "Goto line:12  ");
    EXPECT_TRUE(StatusDirty);
    EXPECT_EQ(PopupDepth, 4);
}

TEST_F(PromptLineTest, KeysAreHandledButNothingIsDrawnWhileUpdatesAreOff)
{
    std::vector<std::string> before;
    for (int row = 1; row <= 12; ++row)
        before.push_back(RowText(row));
    ScreenUpdatesOff = true;
    EXPECT_EQ(Ask("<End>d<Enter>", "abc"), 4);
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(RowText(row), before[size_t(row - 1)]) << row;
}

TEST_F(PromptLineTest, RepeatCmdAsksForTheCountAndOffersTheLastOne)
{
    // RepeatCmd repeats what PreviousEvent holds, so the command expected in DispatchCommand is
    // set up here.
    PreviousEvent = KeyEvent{'x', 0x2D, CommandId::InsertChar, PlainCharIndex};
    backend.watchedRow = PopupTopRow(2) + 1;
    Keys("12345<Enter>");
    EXPECT_EQ(RepeatCmd(), 1);
    // The 40-column screen cuts the prompt to the box.
    EXPECT_EQ(backend.seen[0].substr(1, 38), "Repeat the previous command how many t");
    EXPECT_EQ(RepeatCount, 1234); // four digits at most
    EXPECT_EQ(DispatchCommand, CommandId::InsertChar);
    // The field now offers 1234; End keeps it and Backspace leaves 123.
    Keys("<End><BkSp><Enter>");
    EXPECT_EQ(RepeatCmd(), 1);
    EXPECT_EQ(RepeatCount, 123);
    Keys("<Esc>");
    EXPECT_EQ(RepeatCmd(), 0);
    // An empty answer counts like Escape: the result is 0 and the last count stays 123.
    Keys("<Ctrl-Y><Enter>");
    EXPECT_EQ(RepeatCmd(), 0);
    EXPECT_EQ(LastRepeatCount, 123);
}

} // namespace

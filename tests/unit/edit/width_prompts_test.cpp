// The prompts for the tab widths and the right margin: what they take and
// what they refuse.

#include "edit/edit_commands.h"
#include "screen_fixture.h"
#include "text/current_line.h"
#include "text/line_list.h"

namespace {

class WidthPromptTest : public ScreenFixture {
  protected:
    // The answer typed replaces the offered value.
    int16_t Answer(int16_t (*command)(), const std::string& keys)
    {
        // The keys are queued before the command is called, because the prompt reads them while
        // the command is still running.
        Keys(keys);
        return command();
    }
};

TEST_F(WidthPromptTest, TheRightMarginTakes1To500AndSwitchesWrapOn)
{
    struct Case {
        const char* keys;
        int16_t result;
        uint16_t margin;
    };
    // The accepted range is tried at both ends: 1 and 500 pass, 0 and 501 don't. A leading blank
    // is allowed, while a letter or Esc leaves the margin at 80.
    const Case cases[] = {
        {"0<Enter>", 0, 80},    {"501<Enter>", 0, 80}, {"<Esc>", 0, 80},   {"x<Enter>", 0, 80},
        {"500<Enter>", 1, 500}, {" 72<Enter>", 1, 72}, {"1<Enter>", 1, 1},
    };
    for (const Case& c : cases) {
        // Both settings are reset for each case, since an accepted answer changes them and would
        // hide a refusal that wrongly stores something.
        Settings.RightMargin = 80;
        Settings.WordWrap = 0;
        EXPECT_EQ(Answer(SetRightMargin, c.keys), c.result) << c.keys;
        EXPECT_EQ(Settings.RightMargin, c.margin) << c.keys;
        // The result doubles as the expected wrap setting: wrap goes on (1) only with an accepted
        // margin and stays 0 after a refusal.
        EXPECT_EQ(Settings.WordWrap, c.result) << c.keys;
    }
}

TEST_F(WidthPromptTest, ThePromptOffersTheCurrentValue)
{
    Settings.RightMargin = 64;
    EXPECT_EQ(Answer(SetRightMargin, "<End>0<Enter>"), 0); // 640: too wide
    // End keeps the offered text for editing, where typing at once would replace it. Removing the
    // last digit of 64 gives 6. Had the refused 640 been stored, the result would be 64.
    EXPECT_EQ(Answer(SetRightMargin, "<End><BkSp><Enter>"), 1);
    EXPECT_EQ(Settings.RightMargin, 6);
}

TEST_F(WidthPromptTest, ThePhysicalWidthTakes1To12AndReexpandsTheCursorLine)
{
    CurrentBuffer.Loaded = 1;
    const char text[] = "a\tb";
    AppendLineTo(3, reinterpret_cast<const uint8_t*>(text), CurrentBufferRecord);
    LineGoto(1);
    LoadLine();
    // At width 8 the tab fills columns 2 to 8 and b stands in column 9, so the length is 9. Width
    // 1 shrinks the tab to a single blank and the length to 3.
    ASSERT_EQ(CurrentLine.length, 9);
    EXPECT_EQ(Answer(SetPtabWidth, "0<Enter>"), 0);
    EXPECT_EQ(Answer(SetPtabWidth, "13<Enter>"), 0);
    EXPECT_EQ(CurrentBuffer.PhysicalTabWidth, 8);
    EXPECT_EQ(Answer(SetPtabWidth, "1<Enter>"), 1);
    EXPECT_EQ(CurrentBuffer.PhysicalTabWidth, 1);
    EXPECT_EQ(CurrentLine.length, 3);
    EXPECT_EQ(CurrentLine.text[1], ' ');
    EXPECT_EQ(Answer(SetPtabWidth, "12<Enter>"), 1);
    // The tab grows again from one blank to eleven, with b in column 13, so it must not have been
    // lost when it was shown as a blank.
    EXPECT_EQ(CurrentLine.length, 13);
}

TEST_F(WidthPromptTest, TheCursorWidthTakes2To12)
{
    // The lower limit is 2 here, while the physical width accepts 1.
    EXPECT_EQ(Answer(SetCtabWidth, "1<Enter>"), 0);
    EXPECT_EQ(Answer(SetCtabWidth, "13<Enter>"), 0);
    EXPECT_EQ(CurrentBuffer.CursorTabWidth, 8);
    EXPECT_EQ(Answer(SetCtabWidth, "2<Enter>"), 1);
    EXPECT_EQ(CurrentBuffer.CursorTabWidth, 2);
    EXPECT_EQ(Answer(SetCtabWidth, "12<Enter>"), 1);
    EXPECT_EQ(CurrentBuffer.CursorTabWidth, 12);
}

} // namespace

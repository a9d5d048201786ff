// Box drawing: the character chosen from the neighbours, the steps of the
// arrow keys while drawing, and the two commands.
#include "base/settings.h"
#include "edit/box_commands.h"
#include "edit/box_drawing.h"
#include "edit/edit_commands.h"
#include "search_fixture.h"
#include "ui/questions.h"

namespace {

// One call of BoxCharFor: the code for the neighbours, the drawing style, the direction of the
// move and the character expected. The characters are bytes of code page 437, such as 0xC4 for ─
// and 0xDA for ┌.
struct ChoiceCase {
    const char* name;
    uint8_t sides;
    int style;
    int direction;
    uint8_t ch;
};

const ChoiceCase ChoiceCases[] = {
    {"nothing around: a straight line", 0x00, SingleStyle, BoxRight, 0xC4},
    {"a corner closing onto the line below", 0x41, SingleStyle, BoxRight, 0xDA},
    {"single down across a double row", 0xDC, SingleStyle, BoxDown, 0xD8},
    {"double right after a single line: the line behind follows", 0x04, DoubleStyle, BoxRight,
     0xCD},
    {"no joint for the mixed sides: straight along the move", 0x13, SingleStyle, BoxLeft, 0xC4},
    {"double top draws horizontal lines double", 0x00, DoubleTopStyle, BoxLeft, 0xCD},
    {"double side draws vertical lines double", 0x00, DoubleSideStyle, BoxUp, 0xBA},
    {"a cross of singles", 0x55, SingleStyle, BoxUp, 0xC5},
};

TEST(BoxChoice, JoinsTheNeighboursInTheStyle)
{
    for (const ChoiceCase& c : ChoiceCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoxCharFor(c.sides, c.style, c.direction), c.ch);
    }
}

// The range 0xB3 to 0xDA holds exactly 40 values. Finding 40 characters with a nonzero code, none
// outside the range, proves that each value in it has one.
TEST(BoxChoice, EverySideCodeNamesOneCharacter)
{
    int found = 0;
    for (int ch = 0; ch < 256; ++ch) {
        if (BoxSideCode(uint8_t(ch)) != 0) {
            ++found;
            EXPECT_GE(ch, 0xB3);
            EXPECT_LE(ch, 0xDA);
        }
    }
    EXPECT_EQ(found, 40);
}

// Starts each test with drawing switched on; a test for the plain arrows has to switch it off
// itself.
class BoxDrawTest : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        BoxDrawOn = true;
    }

    // CursorKey takes the direction from the current event, so the command is put there before the
    // call. The result is 1 when the cursor moved and 0 when it could not.
    int16_t Press(CommandId arrow)
    {
        CurrentEvent.command = arrow;
        return CursorKey();
    }
};

// A press draws at the cursor first and moves afterwards. The third press, at column 3 with a line
// to its left and the move going down, therefore draws the corner 0xBF. The starting cell was
// drawn before it had a line below, so it stays straight until one more press there turns it into
// 0xDA.
TEST_F(BoxDrawTest, ASquareDrawnRoundCornersItself)
{
    Lines({"", "", ""});
    const CommandId moves[] = {CommandId::CursorRight, CommandId::CursorRight,
                               CommandId::CursorDown,  CommandId::CursorDown,
                               CommandId::CursorLeft,  CommandId::CursorLeft,
                               CommandId::CursorUp,    CommandId::CursorUp};
    for (CommandId move : moves)
        EXPECT_EQ(Press(move), 1);
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Col(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"\xC4\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}));
    EXPECT_EQ(Press(CommandId::CursorRight), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"\xDA\xC4\xBF", "\xB3 \xB3", "\xC0\xC4\xD9"}));
}

TEST_F(BoxDrawTest, DownOnTheLastLineAddsOne)
{
    Lines({"a"});
    EXPECT_EQ(Press(CommandId::CursorDown), 1);
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(CurrentBuffer.lineCount, 2);
    EXPECT_EQ(Press(CommandId::CursorDown), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"\xB3", "\xB3", ""}));
}

TEST_F(BoxDrawTest, TheEraserWritesBlanks)
{
    Lines({"\xDA\xC4\xBF"});
    BoxStyle = EraserStyle;
    At(1, 2);
    EXPECT_EQ(Press(CommandId::CursorRight), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"\xDA \xBF"}));
    EXPECT_EQ(Col(), 3);
}

// The tab fills columns 1 to 8, so the vertical line shows in column 9 although it is the second
// byte. Drawing below it must find it there and choose the corner 0xC0, after filling the empty
// line with eight blanks.
TEST_F(BoxDrawTest, NeighboursAreReadInDisplayColumns)
{
    Lines({"\t\xB3", ""});
    At(2, 9);
    EXPECT_EQ(Press(CommandId::CursorRight), 1);
    EXPECT_EQ(Text()[1], std::string(8, ' ') + "\xC0");
}

// Under utf8 a stroke keeps its column across wide characters, though the
// cursor cannot stand on a tail: the character there is covered, its first
// column a blank. Each press comes after the main loop's
// KeepCursorOnCharacter, as it does in the editor.
TEST_F(BoxDrawTest, Utf8StrokesKeepTheirColumnAcrossWideCharacters)
{
    struct Case {
        std::vector<std::string> lines;
        int32_t line;
        int col;
        CommandId move;
        int presses;
        std::vector<std::string> after;
        int colAfter;
    };
    const std::string v = "\xE2\x94\x82"; // │
    const std::string h = "\xE2\x94\x80"; // ─
    const Case cases[] = {
        {{"abc",
          "\xE6\x97\xA5"
          "b",
          "\xE6\x97\xA5\xE6\x9C\xAC"},
         1,
         2,
         CommandId::CursorDown,
         3,
         {"a" + v + "c", " " + v + "b", " " + v + "\xE6\x9C\xAC", ""},
         2},
        {{"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
          "z"},
         1,
         8,
         CommandId::CursorLeft,
         5,
         {"\xE6\x97\xA5 " + h + h + h + h + h},
         3},
    };
    for (const Case& c : cases) {
        // Every case gets a new file, and encoding and drawing mode are set again before its lines
        // are made.
        FreshFile();
        Settings.Encoding = EncodingUtf8;
        BoxDrawOn = true;
        Lines(c.lines);
        At(c.line, c.col);
        for (int i = 0; i < c.presses; ++i) {
            KeepCursorOnCharacter();
            EXPECT_EQ(Press(c.move), 1);
        }
        KeepCursorOnCharacter();
        EXPECT_EQ(Text(), c.after);
        EXPECT_EQ(Col(), c.colAfter);
    }
}

// Column 7 lies past the right margin of 5 and insert mode is on, yet the "g" is replaced and the
// line stays whole. The wrap setting must read the same after the press.
TEST_F(BoxDrawTest, NeverWrapsAndOverwritesInInsertMode)
{
    Settings.WordWrap = 1;
    Settings.RightMargin = 5;
    Settings.InsertMode = 1;
    Lines({"abcdefgh"});
    At(1, 7);
    EXPECT_EQ(Press(CommandId::CursorRight), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"abcdef\xC4h"}));
    EXPECT_EQ(Settings.WordWrap, 1);
}

TEST_F(BoxDrawTest, AtTheEdgesTheMoveFails)
{
    Lines({"x"});
    EXPECT_EQ(Press(CommandId::CursorUp), 0);
    EXPECT_EQ(Press(CommandId::CursorLeft), 0);
    EXPECT_EQ(Text(), (std::vector<std::string>{"\xC4"})); // each press still draws
    At(1, 512);
    EXPECT_EQ(Press(CommandId::CursorRight), 0);
    EXPECT_EQ(Text()[0].size(), 512u);
}

TEST_F(BoxDrawTest, OffTheArrowsOnlyMove)
{
    Lines({"abc"});
    BoxDrawOn = false;
    EXPECT_EQ(Press(CommandId::CursorRight), 1);
    EXPECT_EQ(Col(), 2);
    EXPECT_EQ(Text(), (std::vector<std::string>{"abc"}));
}

// SetUp switched drawing on, so the first toggle switches it off; the status flag is cleared
// beforehand to show that the command sets it. Esc at the question returns 0 and keeps the style
// chosen before.
TEST_F(BoxDrawTest, TheCommandsSwitchAndChoose)
{
    StatusDirty = false;
    EXPECT_EQ(ToggleBoxDraw(), 1);
    EXPECT_FALSE(BoxDrawOn);
    EXPECT_TRUE(StatusDirty);
    Keys("d");
    EXPECT_EQ(ToggleBoxType(), 1);
    EXPECT_EQ(BoxStyle, DoubleStyle);
    Keys("<Esc>");
    EXPECT_EQ(ToggleBoxType(), 0);
    EXPECT_EQ(BoxStyle, DoubleStyle);
    Keys("e");
    EXPECT_EQ(ToggleBoxType(), 1);
    EXPECT_EQ(BoxStyle, EraserStyle);
}

} // namespace

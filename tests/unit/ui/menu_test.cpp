/*
 * Checks the menu tables, the bar layout and the switch labels directly, then drives MainMenu with
 * scripted keys on a headless screen. A picked command is both returned and left in CurrentEvent
 * with EventPending set, so that the next GetCommand delivers it ahead of waiting keys. The menus
 * remember their selections, which makes the order of scripts inside a test matter. The recording
 * tests check that a macro keeps the picked command in place of the menu keys.
 */
#include "base/events.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "editor_fixture.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "input/macro_record.h"
#include "input/macros.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"
#include "ui/menu.h"
#include "ui/menu_commands.h"
#include "ui/menu_recording.h"
#include "ui/messages.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Menus count from 1 here while MenuPulldowns is indexed from 0. The text is copied by the length
// PickListItem reports, so nothing depends on a terminator after the item.
std::string Label(int menu, int item)
{
    int length = 0;
    const char* text = PickListItem(MenuPulldowns[menu - 1], item, length);
    return std::string(text, size_t(length));
}

TEST(MenuDataTest, TitlesStandInARowThreeBlanksApart)
{
    int column = 2;
    for (int k = 1; k <= MenuCount; ++k) {
        const MenuTitle& title = MenuDescriptions[k - 1].title;
        EXPECT_EQ(title.column, column) << title.text;
        EXPECT_EQ(int(std::strlen(title.text)), title.width) << title.text;
        EXPECT_EQ(title.text[0], MenuBarHotkeys[k - 1]) << title.text;
        // The next title starts after this one and three blanks: a title of width 4 at column 2
        // puts the next at column 9.
        column += title.width + 3;
    }
    EXPECT_EQ(int(std::strlen(MenuBarHotkeys)), MenuCount);
}

// On any width from the standard one down to the narrowest screen, every
// title stands inside the bar, in order, a blank apart, showing at least its
// hotkey; the standard width keeps the data's places.
TEST(MenuBarLayoutTest, TitlesFitEveryWidth)
{
    for (int inside : {78, 72, 58, 40, 30, 18}) {
        SCOPED_TRACE(inside);
        BarTitle titles[MenuCount];
        LayOutMenuBar(inside, titles);
        // One past the last column of the title before. A title at column 2 of width 4 leaves end
        // at 6, so the next must start at 7 or later and column 6 stays blank.
        int end = 0;
        for (int k = 0; k < MenuCount; ++k) {
            const MenuTitle& data = MenuDescriptions[k].title;
            if (inside >= 72) {
                EXPECT_EQ(titles[k].column, data.column);
                EXPECT_EQ(titles[k].width, data.width);
            }
            EXPECT_GE(titles[k].width, 1);
            EXPECT_LE(titles[k].width, data.width);
            EXPECT_GT(titles[k].column, end);
            end = titles[k].column + titles[k].width;
            EXPECT_LE(end - 1, inside);
        }
    }
}

// Each hotkey is the one upper-case letter of its label (the first letter
// of a label starting in upper case), and the width is the longest label.
TEST(MenuDataTest, HotkeysAreTheUpperCaseLetterOfEachLabel)
{
    for (const MenuDescription& menu : MenuDescriptions) {
        ASSERT_EQ(int(std::strlen(menu.hotkeys)), menu.count) << menu.title.text;
        int longest = 0;
        for (int i = 0; i < menu.count; ++i) {
            const char* label = menu.items[i].label;
            longest = std::max(longest, int(std::strlen(label)));
            const char* upper = label;
            // In a label such as "set Autoindent on " the scan skips to the A. A label with no
            // capital stops at its terminator, which cannot equal a hotkey. The casts keep the
            // argument of isupper non-negative, as it requires.
            if (!std::isupper(uint8_t(*upper)))
                while (*upper && !std::isupper(uint8_t(*upper)))
                    ++upper;
            EXPECT_EQ(*upper, menu.hotkeys[i]) << label;
        }
        EXPECT_EQ(menu.width, longest) << menu.title.text;
        EXPECT_LE(menu.count, MenuMaxItems);
        EXPECT_LE(menu.width, MenuMaxLabel);
    }
}

TEST(MenuSwitchTest, LabelsNameWhatPickingWouldDo)
{
    InitSettings();
    InitMenus();
    // Taken before the rewriting, to show that the item keeps its length: "on " carries a trailing
    // blank to match the three letters of "off".
    const size_t autoIndentLength = Label(OtherMenu, 1).size();
    Settings.AutoIndent = 0;
    Settings.InsertMode = 1;
    Settings.SwapMode = 2; // any non-zero mode is on
    Settings.MakeBackups = 0;
    RewriteSwitchLabels();
    EXPECT_EQ(Label(OtherMenu, 1), "set Autoindent on ");
    EXPECT_EQ(Label(OtherMenu, 2), "set Insert off");
    EXPECT_EQ(Label(OtherMenu, 7), "set Backups on ");
    EXPECT_EQ(Label(OtherMenu, 9), "set Swap off");
    EXPECT_EQ(Label(OtherMenu, 4), "set Ptabwidth");
    Settings.AutoIndent = 1;
    RewriteSwitchLabels();
    EXPECT_EQ(Label(OtherMenu, 1), "set Autoindent off");
    EXPECT_EQ(Label(OtherMenu, 1).size(), autoIndentLength);
}

class MenuTest : public EditorFixture {
  protected:
    HeadlessBackend backend{80, 25};

    void SetUp() override
    {
        StartEditor(256 * 1024, &backend);
        FrameTheScreen();
        ASSERT_NE(MakeBuffer(FileKind, "a.txt"), 0u);
        OpenTheFirstWindow();
    }

    // Appends to the queue, so unread keys from an earlier call come first. A script that does not
    // parse adds nothing; the ASSERT then leaves only this helper, and the calling test goes on.
    void Keys(const std::string& script)
    {
        std::vector<KeyCode> keys;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(script, keys, error)) << error;
        backend.keys.insert(backend.keys.end(), keys.begin(), keys.end());
    }
};

TEST_F(MenuTest, KeysPickTheCommandOfAnItem)
{
    struct Case {
        const char* keys;
        CommandId chosen;
        int lastMenu;
    };
    // The cases run in order on the same menus, so each starts from the title and item selections
    // left by those before it. The eighth picks Sort, the last item of menu 3; the final case
    // therefore opens that menu on Sort, wraps to the first item with one Down and reaches
    // MarkCharacter with the next. Inserting or moving a case can change what later ones pick.
    const Case cases[] = {
        {"f<Down><Down><Enter>", CommandId::SaveFile, 1},
        {"<Enter>s", CommandId::SaveFile, 1}, // the File pull-down reopens on Save
        {"<Right><Enter><Enter>", CommandId::CloseWindow, 2},
        {"<End><Down>x", CommandId::Exit, 9},
        {"<Home> <Down>z", CommandId::ZoomWindow, 2}, // a blank steps right
        {"q<Right><Right><Enter>", CommandId::ZoomWindow,
         2}, // Quit wraps to File; Window kept Zoom
        {"o<Left>a", CommandId::AddLine, 7},
        {"s<Esc><Left><Enter><End><Enter>", CommandId::Sort, 3},
        {"<Esc>", CommandId::NoCommand, 3},
        {"e<Esc><Esc>", CommandId::NoCommand, 7},
        {"kb<Down><Down><Enter>", CommandId::MarkCharacter, 3}, // k does nothing; Sort wraps
    };
    for (const Case& c : cases) {
        Keys(c.keys);
        // Cleared because nothing here reads the event, and a flag left by the case before would
        // hide a missing one.
        EventPending = false;
        EXPECT_EQ(MainMenu(), int16_t(c.chosen)) << c.keys;
        EXPECT_TRUE(backend.keys.empty()) << c.keys;
        EXPECT_EQ(LastMenu, c.lastMenu) << c.keys;
        EXPECT_EQ(EventPending, c.chosen != CommandId::NoCommand) << c.keys;
        if (EventPending) {
            EXPECT_EQ(CurrentEvent.command, c.chosen) << c.keys;
        }
        EXPECT_EQ(PopupDepth, 0) << c.keys;
    }
}

TEST_F(MenuTest, PickedCommandIsTheNextCommandRead)
{
    Keys("ed");
    EXPECT_EQ(MainMenu(), int16_t(CommandId::DeleteLine));
    Keys("x");
    EXPECT_EQ(GetCommand(CommandMode), CommandId::DeleteLine);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
}

TEST_F(MenuTest, EscapeOpensTheBarOnlyWhenSwitchedOn)
{
    Settings.EscapeOpensMenu = 0;
    EXPECT_EQ(Escape(), 1);
    EXPECT_FALSE(EventPending);
    Settings.EscapeOpensMenu = 1;
    Keys("qq");
    EXPECT_EQ(Escape(), int16_t(CommandId::QuitAll));
}

// The reader records the key that opens the bar; the menu takes it back,
// and only the picked command goes into the recording.
TEST_F(MenuTest, RecordingKeepsOnlyThePickedCommand)
{
    InitMacroRecord();
    StartRecordingFor(ScrapKey);
    MacroRecording = true;
    Keys("x<Esc>");
    ASSERT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    ASSERT_EQ(GetCommand(CommandMode), CommandId::Escape);
    Keys("fs");
    EXPECT_EQ(MainMenu(), int16_t(CommandId::SaveFile));
    EXPECT_TRUE(MacroRecording);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::SaveFile);
    // InsertChar is followed by its character, while SaveFile takes a single byte, which makes
    // three bytes after the header. The Escape that was recorded before the menu opened must not
    // appear.
    const uint8_t expected[] = {uint8_t(CommandId::InsertChar), 'x', uint8_t(CommandId::SaveFile)};
    ASSERT_EQ(RecordLength(RecordBuffer), sizeof expected);
    EXPECT_EQ(std::memcmp(RecordBuffer + MacroHeaderSize, expected, sizeof expected), 0);
}

TEST(MenuRecordingTest, ChosenCommandTakesThePlaceOfTheMenuAndItsKeys)
{
    constexpr uint8_t Menu = uint8_t(CommandId::MainMenu);
    constexpr uint8_t Char = uint8_t(CommandId::InsertChar);
    constexpr uint8_t Down = uint8_t(CommandId::CursorDown);
    constexpr uint8_t Save = uint8_t(CommandId::SaveFile);
    constexpr uint8_t Jump = uint8_t(CommandId::Jump);
    struct Case {
        std::vector<uint8_t> code;
        size_t unplayed;
        CommandId chosen;
        std::vector<uint8_t> patched;
    };
    // The unplayed bytes at the end are kept, and the menu command with the keys played after it
    // gives way to the chosen command. In the first case 2 of 11 bytes are unplayed, the menu
    // stands at index 5, and indexes 5 to 8 shrink to Save, leaving 8 bytes. MacroRecord and
    // NoCommand put nothing in the gap.
    const Case cases[] = {
        // a character 120 and a jump offset of 120 are no menu
        {{Char, Menu, Jump, Menu, 0, Menu, Char, 'f', Down, Char, 'z'},
         2,
         CommandId::SaveFile,
         {Char, Menu, Jump, Menu, 0, Save, Char, 'z'}},
        {{Menu, Char, 'f', Down}, 0, CommandId::SaveFile, {Save}},
        {{Menu, Char, 'm', Char, 'm', Down}, 1, CommandId::MacroRecord, {Down}},
        {{Menu, Char, 'q'}, 0, CommandId::NoCommand, {}},
        {{Down, Char, 'a'}, 1, CommandId::SaveFile, {Down, Char, 'a'}}, // no menu: unchanged
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> code = c.code;
        size_t length = PutChosenInPlaceOfMenu(code.data(), code.size(), c.unplayed, c.chosen);
        code.resize(length);
        EXPECT_EQ(code, c.patched);
    }
}

} // namespace

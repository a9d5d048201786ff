/*
 * Feeds queued keys to GetCommand and checks the command that comes back, the details left in
 * CurrentEvent and what the status line shows meanwhile. The mode passed in decides whether a
 * prefix or literal prompt is drawn, whether Esc, Enter and Left follow KeyMap, and whether a
 * prefix is resolved or handed back as it is. A pending event or stuffed characters are served
 * before the keys queued in backend.keys.
 */
#include "display/status_line.h"
#include "input/command_reader.h"
#include "screen_fixture.h"

namespace {

using CommandReaderTest = ScreenFixture;

TEST_F(CommandReaderTest, SecondKeyOfAPrefixWorksWithOrWithoutCtrl)
{
    // A letter after the prefix counts as its control character, so b, B and Ctrl-B give the same
    // key index: Ctrl-A is 256, B comes one later.
    for (const char* second : {"b", "B", "<Ctrl-B>"}) {
        Keys(std::string("<Ctrl-K>") + second);
        EXPECT_EQ(GetCommand(CommandMode), CommandId::MarkBegin) << second;
        EXPECT_EQ(CurrentEvent.keyIndex, 257) << "the event describes the second key";
    }
    // Ctrl-B is a first key here, though after Ctrl-K it was a second one. The three sequences run
    // in three modes, and the pair is resolved in each.
    Keys("<Ctrl-Q>y<Ctrl-O>Z<Ctrl-B>l");
    EXPECT_EQ(GetCommand(MessageMode), CommandId::DelToEol);
    EXPECT_EQ(GetCommand(PromptMode), CommandId::ZoomWindow);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::GetFromBuffer);
}

TEST_F(CommandReaderTest, PrefixShowsMoreUntilTheSecondKeyAndThenTheStatusLineReturns)
{
    DrawStatusLine();
    std::string status = StatusText();
    ASSERT_EQ(status.substr(0, 2), "L ");
    // Set before the keys are read: backend.seen gets this row once per key read, so seen[0] is
    // the row before Ctrl-K and seen[1] the row while the second key is awaited.
    backend.watchedRow = StatusScreenRow();
    Keys("<Ctrl-K>7");
    // Ctrl-K 7 is bound to nothing, and even so the old status text is back on the screen, not
    // merely marked for a redraw.
    EXPECT_EQ(GetCommand(CommandMode), CommandId::NoCommand);
    ASSERT_EQ(backend.seen.size(), 2u);
    EXPECT_EQ(backend.seen[0].substr(1, 38), status);
    EXPECT_EQ(backend.seen[1].substr(1, 7), "<more> ");
    EXPECT_EQ(StatusText(), status);
    EXPECT_FALSE(StatusDirty);
}

TEST_F(CommandReaderTest, PromptsOfThePrefixAreShownInCommandModeOnly)
{
    DrawStatusLine();
    std::string status = StatusText();
    backend.watchedRow = StatusScreenRow();
    Keys("<Ctrl-K>b");
    EXPECT_EQ(GetCommand(MessageMode), CommandId::MarkBegin);
    ASSERT_EQ(backend.seen.size(), 2u);
    EXPECT_EQ(backend.seen[1].substr(1, status.size()), status);
}

TEST_F(CommandReaderTest, PrefixKeysComeBackUnexpandedInAnyKeyMode)
{
    Keys("<Ctrl-K>b");
    // Ctrl-K is returned without waiting for a second key, and no half-read prefix is carried into
    // the next call.
    EXPECT_EQ(GetCommand(AnyKeyMode), CommandId::Prefix);
    EXPECT_EQ(GetCommand(AnyKeyMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'b');
}

TEST_F(CommandReaderTest, LiteralTypesTheNextKeysCharacter)
{
    // The character of the key counts, not its command: F1 has none and gives 0, and Esc gives 1Bh
    // even in PromptMode, where it would otherwise be Escape.
    Keys("<Ctrl-P><Ctrl-A><Ctrl-P><F1><Ctrl-P><Esc>");
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 0x01);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 0x00);
    EXPECT_EQ(GetCommand(PromptMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 0x1B);
}

TEST_F(CommandReaderTest, LiteralShowsItsPromptInCommandModeOnly)
{
    DrawStatusLine();
    std::string status = StatusText();
    // PromptMode goes first because the CommandMode call leaves its prompt on the line when it
    // returns, with StatusDirty set.
    Keys("<Ctrl-P>x");
    GetCommand(PromptMode);
    EXPECT_EQ(StatusText(), status);
    Keys("<Ctrl-P>x");
    GetCommand(CommandMode);
    EXPECT_EQ(StatusText().substr(0, 9), "Literal: ");
    EXPECT_TRUE(StatusDirty);
}

TEST_F(CommandReaderTest, LiteralIsAPlainCommandInMessageMode)
{
    // No key follows Ctrl-P, so the call must return without asking for one.
    Keys("<Ctrl-P>");
    EXPECT_EQ(GetCommand(MessageMode), CommandId::Literal);
}

TEST_F(CommandReaderTest, PromptKeysKeepTheirMeaningOutsideCommandMode)
{
    // Rebinding the keys tells the two sources apart: a prompt ignores these entries, while the
    // last two reads, in CommandMode, follow them.
    KeyMap[292] = CommandId::Exit;    // Esc
    KeyMap[291] = CommandId::AddLine; // Enter
    KeyMap[75] = CommandId::Help;     // Left
    Keys("<Esc><Enter><GreyEnter><Left><Esc><Enter>");
    EXPECT_EQ(GetCommand(PromptMode), CommandId::Escape);
    EXPECT_EQ(GetCommand(PromptMode), CommandId::Return);
    EXPECT_EQ(GetCommand(MessageMode), CommandId::Return);
    EXPECT_EQ(GetCommand(PromptMode), CommandId::CursorLeft);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::Exit);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::AddLine);
}

TEST_F(CommandReaderTest, KeysBecomeTheirCommands)
{
    struct Case {
        const char* key;
        CommandId command;
        uint8_t ch;
    };
    // Ctrl-M and Enter share the character 0Dh, so the command has to come from the key index, 268
    // or 291.
    const Case cases[] = {
        {"<Ctrl-M>", CommandId::MacroRecord, 0x0D}, // not Enter
        {"<Enter>", CommandId::Return, 0x0D},
        {"<PadDot>", CommandId::InsertChar, '.'}, // an unbound special key types itself
        {"`", CommandId::InsertChar, '`'},
        {"<Char-27>", CommandId::InsertChar, 0x1B}, // typed on the keypad: never a command
        {"<F9>", CommandId::DosShell, 0},
        {"<Alt-F10>", CommandId::UserScreen, 0},
        {"<Ctrl-]>", CommandId::PlayMacro, 0x1D},
        {"<Alt-9>", CommandId::NoCommand, 0}, // unbound extended key
    };
    for (const Case& c : cases) {
        // The key's own command: the reader would start recording or play
        // a macro for two of them.
        Keys(c.key);
        ReadKeyCommand(CommandMode);
        EXPECT_EQ(CurrentEvent.command, c.command) << c.key;
        EXPECT_EQ(CurrentEvent.ch, c.ch) << c.key;
    }
}

TEST_F(CommandReaderTest, MacroRecordKeyIsIgnoredOutsideTheMainLoopWhenNotRecording)
{
    Keys("<Ctrl-M>a");
    EXPECT_EQ(GetCommand(MessageMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'a');
}

TEST_F(CommandReaderTest, StuffedCharactersComeBeforeTypedKeys)
{
    std::string name(100, 'n');
    name[0] = 'q';
    // The text is longer than the buffer: what does not fit is dropped from the end, so the q
    // still comes first.
    StuffText(name.data(), int(name.size()));
    EXPECT_EQ(StuffedCount, StuffedCapacity);
    Keys("z");
    EXPECT_EQ(GetCommand(PromptMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'q');
    for (int i = 1; i < StuffedCapacity; ++i)
        ASSERT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(StuffedCount, 0);
    EXPECT_EQ(GetCommand(CommandMode), CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'z');
}

TEST_F(CommandReaderTest, PendingEventIsReturnedWithoutReadingAKey)
{
    // EventPending works once: the call hands out CurrentEvent as it stands and clears the flag.
    CurrentEvent.command = CommandId::ExecuteScrap;
    EventPending = true;
    EXPECT_EQ(GetCommand(CommandMode), CommandId::ExecuteScrap);
    EXPECT_FALSE(EventPending);
    EXPECT_TRUE(backend.keys.empty());
}

} // namespace

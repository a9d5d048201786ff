/*
 * Drives the editor's command loop on a headless screen, with scripted functions in place of the
 * command reader and the command handlers. Some tests call Run for single turns and look at the
 * globals afterwards. Others fill Script and call RunMainLoop, where ScriptedReader hands out the
 * commands and CountingHandler counts and answers them. The loop state is global, so the fixture
 * resets it around each test, and a test that calls RunMainLoop twice must reset ScriptPos and
 * FileCount itself.
 */
#include "app/command_table.h"
#include "app/editor_run.h"
#include "app/main_loop.h"
#include "base/command_runner.h"
#include "base/events.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/video.h"
#include "macro/repeat_command.h"
#include "platform/headless_backend.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// A scripted editor: the reader hands out `Script`, the handlers count their
// calls. Counter succeeds until it has run FailOnCall - 1 times.
std::vector<CommandId> Script;
size_t ScriptPos;
std::map<CommandId, int> Calls;
// Compared with a count that starts at 1, so 0 means that no call fails; the same holds for
// InterruptOnCall.
int FailOnCall;
int InterruptOnCall;
bool QuitGoesBack; // quitting the last file returns to the start screen
uint16_t RepeatAnswer;
std::vector<bool> UpdatesOffWhenRead; // ScreenUpdatesOff as each read found it

CommandId ScriptedReader(int)
{
    // Noted before the command is handed out, so entry n shows what the n commands before it left
    // behind.
    UpdatesOffWhenRead.push_back(ScreenUpdatesOff);
    // at() throws past the end of the script, so a loop that does not stop fails its test instead
    // of reading on.
    CurrentEvent.command = Script.at(ScriptPos++);
    return CurrentEvent.command;
}

int16_t CountingHandler(CommandId id)
{
    // Raised before the switch, so commands that fall to the default, such as Load, are counted
    // too, although they report failure.
    int call = ++Calls[id];
    switch (id) {
    case CommandId::RepeatCmd:
        return RepeatPrevious(RepeatAnswer);
    case CommandId::CursorRight:
        if (call == InterruptOnCall)
            Interrupted = 1;
        return call == FailOnCall ? 0 : 1;
    case CommandId::QuitFile:
        FileCount = 0;
        BackToStartScreen = QuitGoesBack;
        return 1;
    case CommandId::ScreenUpdatesOffCmd:
        // Passed on to RunCommand so that the command takes effect; the tests read
        // ScreenUpdatesOff after it.
        return RunCommand(id);
    default:
        return 0;
    }
}

constexpr KeyCode EscKey = 0x011B;

// A fresh editor on a headless screen, with the reader and the handlers
// replaced by the script above.
struct MainLoop : ::testing::Test {
    HeadlessBackend backend{80, 25};

    void SetUp() override
    {
        ActiveBackend = &backend;
        InitSettings();
        ASSERT_TRUE(StartUp({}, 1 << 20));
        ReadNextCommand = ScriptedReader;
        RunHandler = CountingHandler;
        Script.clear();
        ScriptPos = 0;
        UpdatesOffWhenRead.clear();
        Calls.clear();
        FailOnCall = 0;
        InterruptOnCall = 0;
        QuitGoesBack = false;
        // Pretends that a file is open, although StartUp was given none; with a count of 0 the
        // loop would ask for one first.
        FileCount = 1;
    }
    void TearDown() override
    {
        FileCount = 0;
        ShutDown();
        PoolDestroy();
        InitMainLoop();
        ActiveBackend = nullptr;
    }

    // One turn for a command as the reader would deliver it.
    void Run(CommandId id)
    {
        // The reader is bypassed, so both the event and DispatchCommand have to be set by hand.
        CurrentEvent.command = id;
        DispatchCommand = id;
        RunDispatchedCommand();
    }
};

TEST_F(MainLoop, RepeatRunsThePreviousCommandCountTimes)
{
    for (uint16_t count : {0, 1, 5}) {
        Calls.clear();
        RepeatAnswer = count;
        Run(CommandId::CursorRight);
        Run(CommandId::RepeatCmd);
        // The direct run counts as well: answers of 0, 1 and 5 give 1, 2 and 6 calls.
        EXPECT_EQ(Calls[CommandId::CursorRight], 1 + count) << count;
        EXPECT_EQ(RepeatCount, 0);
        EXPECT_EQ(PreviousEvent.command, CommandId::CursorRight) << "RepeatCmd is never repeated";
    }
}

TEST_F(MainLoop, FailingCommandEndsTheRepetition)
{
    // Call 1 is the direct run, and calls 2 and 3 are repetitions. The third returns 0, so the
    // remaining three of the five never run.
    FailOnCall = 3;
    RepeatAnswer = 5;
    Run(CommandId::CursorRight);
    Run(CommandId::RepeatCmd);
    EXPECT_EQ(Calls[CommandId::CursorRight], 3);
    EXPECT_EQ(LastResult, 0);
    EXPECT_EQ(RepeatCount, 0);
}

TEST_F(MainLoop, InterruptEndsTheRepetitionAndIsCleared)
{
    // The interrupted call still returns 1, so it is the interrupt and not a failure that ends the
    // repetition at its first run.
    InterruptOnCall = 2;
    RepeatAnswer = 5;
    Run(CommandId::CursorRight);
    Run(CommandId::RepeatCmd);
    EXPECT_EQ(Calls[CommandId::CursorRight], 2);
    EXPECT_EQ(Interrupted, 0);
    EXPECT_EQ(RepeatCount, 0);
}

TEST_F(MainLoop, InterruptOfAPlainCommandShowsNothing)
{
    InterruptOnCall = 1;
    Run(CommandId::CursorRight);
    EXPECT_EQ(Interrupted, 0);
    EXPECT_EQ(backend.bells, 0);
}

TEST_F(MainLoop, InterruptStopsAPlayingMacroWithAnErrorBox)
{
    MacroPlaying = true;
    InterruptOnCall = 1;
    backend.keys = {0x1E61, EscKey}; // the box waits for Esc
    Run(CommandId::CursorRight);
    EXPECT_FALSE(MacroPlaying);
    EXPECT_EQ(Interrupted, 0);
    EXPECT_EQ(backend.bells, 1);
    EXPECT_TRUE(backend.keys.empty());
}

TEST_F(MainLoop, InterruptStopsAMacroRepetition)
{
    // MacroPlaying is off, so this turn would otherwise count down and queue the next replay; the
    // interrupt must drop all that are left.
    MacroRepeatCount = 4;
    InterruptOnCall = 1;
    backend.keys = {EscKey};
    Run(CommandId::CursorRight);
    EXPECT_EQ(MacroRepeatCount, 0);
    EXPECT_FALSE(EventPending);
}

TEST_F(MainLoop, RepeatAfterAMacroReplaysItThroughPendingEvents)
{
    MacroStartEvent = {0, 33, CommandId::PlayMacro, 33};
    // Makes the turn remember MacroStartEvent as the previous event in place of CursorRight.
    MacroJustEnded = true; // the reader has delivered the macro's last command
    Run(CommandId::CursorRight);
    MacroJustEnded = false;
    EXPECT_EQ(PreviousEvent.command, CommandId::PlayMacro);

    RepeatAnswer = 2;
    Run(CommandId::RepeatCmd);
    // Of the two replays asked for, one is already queued through EventPending, so only the other
    // is still counted.
    EXPECT_EQ(MacroRepeatCount, 1);
    EXPECT_TRUE(EventPending);
    EXPECT_EQ(CurrentEvent.command, CommandId::PlayMacro);
    EXPECT_EQ(CurrentEvent.keyIndex, 33);

    // The replay plays: nothing to do until its last command.
    EventPending = false;
    MacroPlaying = true;
    Run(CommandId::CursorRight);
    EXPECT_EQ(MacroRepeatCount, 1);
    EXPECT_FALSE(EventPending);
    // A turn that ends with no macro playing takes the next replay: the count goes from 1 to 0 and
    // the event is queued again.
    MacroPlaying = false;
    Run(CommandId::CursorRight);
    EXPECT_EQ(MacroRepeatCount, 0);
    EXPECT_TRUE(EventPending);
}

TEST_F(MainLoop, FailureInsideARepeatedMacroStopsIt)
{
    // A pending repetition is what makes the failure stop the macro; the next test has the same
    // failure without one.
    MacroRepeatCount = 3;
    MacroPlaying = true;
    FailOnCall = 1;
    Run(CommandId::CursorRight);
    EXPECT_EQ(MacroRepeatCount, 0);
    EXPECT_FALSE(MacroPlaying);
    EXPECT_FALSE(EventPending);
}

TEST_F(MainLoop, FailureInsideAPlainMacroDoesNotStopIt)
{
    MacroPlaying = true;
    FailOnCall = 1;
    Run(CommandId::CursorRight);
    EXPECT_TRUE(MacroPlaying);
}

TEST_F(MainLoop, RepetitionStopsWhenNoFileIsLeft)
{
    RepeatAnswer = 5;
    Run(CommandId::QuitFile);
    // The direct run has set the count to 0. With a file back, the first repetition closes it
    // again and the other four are dropped, which makes two calls.
    FileCount = 1;
    Run(CommandId::RepeatCmd);
    EXPECT_EQ(Calls[CommandId::QuitFile], 2);
}

TEST_F(MainLoop, LoopRunsUntilNoFileIsLeft)
{
    Script = {CommandId::CursorRight, CommandId::CursorRight, CommandId::QuitFile};
    RunMainLoop();
    EXPECT_EQ(ScriptPos, 3u);
    EXPECT_EQ(Calls[CommandId::CursorRight], 2);
    EXPECT_EQ(Calls[CommandId::Load], 0);
}

TEST_F(MainLoop, ScreenUpdatesComeBackOnlyWhenNoMacroPlays)
{
    Script = {CommandId::ScreenUpdatesOffCmd, CommandId::CursorRight, CommandId::QuitFile};
    RunMainLoop();
    // The first command turns updates off, but with no macro playing they are on again before the
    // second read.
    EXPECT_EQ(UpdatesOffWhenRead, (std::vector<bool>{false, false, false}));

    Script = {CommandId::ScreenUpdatesOffCmd, CommandId::CursorRight, CommandId::QuitFile};
    ScriptPos = 0;
    UpdatesOffWhenRead.clear();
    FileCount = 1;
    MacroPlaying = true;
    RunMainLoop();
    // The first read comes before the command has run, hence false; the playing macro then keeps
    // updates off for the other two.
    EXPECT_EQ(UpdatesOffWhenRead, (std::vector<bool>{false, true, true}));
    MacroPlaying = false;
}

TEST_F(MainLoop, QuittingTheLastFileBackToTheStartScreenAsksForAFileAgain)
{
    // A copy taken before the loop, to show that a second visit to the start screen leaves the
    // text area's top and bottom alone.
    const ScreenRect textArea = TextArea;
    QuitGoesBack = true;
    Script = {CommandId::CursorRight, CommandId::QuitFile};
    RunMainLoop();
    EXPECT_EQ(ScriptPos, 2u);
    EXPECT_EQ(Calls[CommandId::Load], 1) << "the start screen asks for a file";
    EXPECT_FALSE(BackToStartScreen);
    EXPECT_EQ(TextArea.top, textArea.top);
    EXPECT_EQ(TextArea.bottom, textArea.bottom) << "the status row is taken over once only";
}

TEST_F(MainLoop, WithoutAFileTheLoopAsksForOneAndEndsWhenNoneIsGiven)
{
    FileCount = 0;
    RunMainLoop();
    // The handler answers Load with 0 and leaves FileCount at 0, so the loop ends without reading
    // a command.
    EXPECT_EQ(Calls[CommandId::Load], 1);
    EXPECT_EQ(ScriptPos, 0u);
}

} // namespace

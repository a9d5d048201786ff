/*
 * Checks where a repeat request puts its count. An ordinary previous command is dispatched again
 * with RepeatCount set, while a previous macro command sets MacroRepeatCount instead, unless a
 * macro is already playing. The tests fill the global event and loop state by hand and then read
 * it back.
 */
#include "base/events.h"
#include "base/loop_state.h"
#include "base/macro_state.h"
#include "editor_fixture.h"
#include "input/macros.h"
#include "macro/repeat_command.h"

#include <gtest/gtest.h>

namespace {

struct RepeatCommand : EditorFixture {
    void SetUp() override { StartEditor(64 * 1024, nullptr); }
};

TEST_F(RepeatCommand, RepeatsThePreviousCommandWithItsEvent)
{
    // The event's last value differs from 5, so the counts below can only match the argument.
    PreviousEvent = {'x', 0x2D, CommandId::InsertChar, 32767};
    DispatchCommand = CommandId::RepeatCmd;
    EXPECT_EQ(RepeatPrevious(5), 1);
    EXPECT_EQ(DispatchCommand, CommandId::InsertChar);
    EXPECT_EQ(CurrentEvent.ch, 'x');
    EXPECT_EQ(RepeatCount, 5);
    EXPECT_EQ(MacroRepeatCount, 0);
    EXPECT_EQ(LastRepeatCount, 5);
}

TEST_F(RepeatCommand, AfterAMacroReplaysTheMacro)
{
    for (CommandId macro : {CommandId::PlayMacro, CommandId::ExecuteScrap}) {
        InitLoopState();
        PreviousEvent.command = macro;
        EXPECT_EQ(RepeatPrevious(3), 1);
        EXPECT_EQ(MacroRepeatCount, 3);
        EXPECT_EQ(RepeatCount, 0);
    }
}

TEST_F(RepeatCommand, InsideAPlayingMacroAMacroEventIsRepeatedAsACommand)
{
    MacroPlaying = true;
    PreviousEvent.command = CommandId::PlayMacro;
    RepeatPrevious(2);
    EXPECT_EQ(MacroRepeatCount, 0);
    EXPECT_EQ(RepeatCount, 2);
    EXPECT_EQ(DispatchCommand, CommandId::PlayMacro);
}

} // namespace

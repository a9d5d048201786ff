/*
 * Runs the mode commands and checks both the settings they leave behind and their return values,
 * where 1 means something changed and 0 means the setting already had that value. The commands are
 * reached through the command table or called directly, and they act on global state, Settings and
 * ScreenUpdatesOff, which the tests set and read around the calls. Pushing and popping modes share
 * one saved copy.
 */
#include "app/command_table.h"
#include "base/command_runner.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "editor_fixture.h"
#include "macro/macro_modes.h"

#include <gtest/gtest.h>

namespace {

struct ModeCommands : EditorFixture {
    void SetUp() override { StartEditor(64 * 1024, nullptr); }
    void TearDown() override
    {
        // Two tests end with this global still true, so it is cleared here before it can reach a
        // later test.
        ScreenUpdatesOff = false;
        EditorFixture::TearDown();
    }
};

TEST_F(ModeCommands, SwitchesReportWhetherTheyChangedAnything)
{
    struct Step {
        CommandId command;
        int16_t result;
        uint8_t sound;
        bool updatesOff;
    };
    // The order matters: each row starts from the state the row before it left, and the first
    // expects sound to be on already.
    const Step steps[] = {
        {CommandId::SoundOn, 0, 1, false},
        {CommandId::SoundOff, 1, 0, false},
        {CommandId::SoundOff, 0, 0, false},
        {CommandId::SoundOn, 1, 1, false},
        {CommandId::ScreenUpdatesOffCmd, 1, 1, true},
        {CommandId::ScreenUpdatesOffCmd, 0, 1, true},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(RunCommand(step.command), step.result) << CommandTable[int(step.command)].name;
        EXPECT_EQ(Settings.Sound, step.sound);
        EXPECT_EQ(ScreenUpdatesOff, step.updatesOff);
    }
}

TEST_F(ModeCommands, AnyNonZeroSoundCountsAsOn)
{
    Settings.Sound = 0x80;
    EXPECT_EQ(SoundOn(), 0);
    EXPECT_EQ(SoundOff(), 1);
    EXPECT_EQ(Settings.Sound, 0);
}

TEST_F(ModeCommands, PopRestoresTheLastPush)
{
    EXPECT_EQ(PushModes(), 1); // sound on, updates on
    Settings.Sound = 0;
    ScreenUpdatesOff = true;
    EXPECT_EQ(PushModes(), 1); // the second push overwrites the first
    Settings.Sound = 1;
    ScreenUpdatesOff = false;
    // The values come from the second push, 0 and true, not from the first.
    EXPECT_EQ(PopModes(), 1);
    EXPECT_EQ(Settings.Sound, 0);
    EXPECT_TRUE(ScreenUpdatesOff);
}

TEST_F(ModeCommands, PopAfterPushWithNothingChangedTogglesNothing)
{
    Settings.WordWrap = 1;
    Settings.AutoIndent = 0;
    Settings.InsertMode = 1;
    PushModes();
    PopModes();
    EXPECT_EQ(Settings.WordWrap, 1);
    EXPECT_EQ(Settings.AutoIndent, 0);
    EXPECT_EQ(Settings.InsertMode, 1);
}

} // namespace

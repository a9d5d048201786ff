// The mode switches: the On commands macros use, and the toggles.

#include "edit_fixture.h"

namespace {

using ModeToggles = EditTest;

// The setting is held as a pointer to member, so one test body can clear and read whichever field
// the command under test switches.
struct SwitchCase {
    const char* name;
    int16_t (*on)();
    uint8_t SettingsRecord::*setting;
    bool showsOnTheStatusLine;
};

class ModeOnTest : public EditTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ModeOnTest, SwitchesOnOnceAndReportsWhetherItDid)
{
    const SwitchCase& c = GetParam();
    Open({""});
    Settings.*c.setting = 0;
    // Cleared after Open so that the later check sees only what the command itself did to the
    // flag.
    StatusDirty = false;
    EXPECT_EQ(c.on(), 1);
    EXPECT_EQ(Settings.*c.setting, 1);
    EXPECT_EQ(StatusDirty, c.showsOnTheStatusLine);
    // The second call finds the mode already on: it has to return 0 and leave the setting at 1,
    // where a toggle would have switched it off.
    EXPECT_EQ(c.on(), 0);
    EXPECT_EQ(Settings.*c.setting, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ModeOnTest,
    ::testing::Values(SwitchCase{"InsertOn", InsertOn, &SettingsRecord::InsertMode, true},
                      SwitchCase{"AutoIndentOn", AutoIndentOn, &SettingsRecord::AutoIndent, true},
                      SwitchCase{"WordWrapOn", WordWrapOn, &SettingsRecord::WordWrap, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModeToggles, TogglesFlipTheirSettingBackAndForth)
{
    Open({""});
    const std::pair<int16_t (*)(), uint8_t SettingsRecord::*> toggles[] = {
        {ToggleInsert, &SettingsRecord::InsertMode},
        {ToggleIndent, &SettingsRecord::AutoIndent},
        {ToggleWordwrap, &SettingsRecord::WordWrap},
        {ToggleEnterMatching, &SettingsRecord::EnterMatching},
        {ToggleBackups, &SettingsRecord::MakeBackups},
        {ToggleSmartTabs, &SettingsRecord::SmartTabs},
        {ToggleTabsOut, &SettingsRecord::TabsOut},
        {ToggleTabsExpand, &SettingsRecord::TabsExpand},
    };
    for (auto [toggle, setting] : toggles) {
        // The starting value is read, not assumed, so the loop holds whether a setting starts on
        // or off.
        uint8_t before = Settings.*setting;
        EXPECT_EQ(toggle(), 1);
        EXPECT_NE(Settings.*setting, before);
        toggle();
        EXPECT_EQ(Settings.*setting, before);
    }
    // Kept out of the table because two calls don't restore the start value: 1 goes to 0, and 0
    // then goes to 2, not back to 1.
    Settings.SwapMode = 1;
    ToggleSwap();
    EXPECT_EQ(Settings.SwapMode, 0);
    ToggleSwap();
    EXPECT_EQ(Settings.SwapMode, 2);
}

TEST_F(ModeToggles, ToggleTabsExpandShowsTheCursorLineUnderTheNewRule)
{
    Open({"a\tb"});
    // With tabs expanded the tab fills columns 2 to 8, so b stands in column 9 after seven blanks.
    EXPECT_EQ(Line(), "a       b");
    ToggleTabsExpand();
    EXPECT_EQ(Line(), "a\tb");
    EXPECT_TRUE(TextDirty);
}

} // namespace

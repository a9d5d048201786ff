/*
 * Checks which settings files are read, in what order, and what happens when one is missing or
 * wrong. SettingsSources turns a set of places into an ordered list of paths, and
 * ApplySettingsSources reads them into the global Settings, so later files win. The first test
 * compares only the lists; the others write real files in a scratch directory and look at Settings
 * and at the text on standard error.
 */
#include "base/settings.h"
#include "base/settings_sources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Paths = std::vector<std::pair<std::string, bool>>;

// Turns the sources into plain pairs that can be compared and printed; the flag tells a file the
// user named from one of the usual places.
Paths PathsOf(const SettingsPlaces& places)
{
    Paths paths;
    for (const SettingsSource& source : SettingsSources(places))
        paths.emplace_back(source.path, source.named);
    return paths;
}

TEST(SettingsSources, TheFilesInTheOrderTheyAreRead)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* variable;
        std::vector<std::string> option;
        Paths paths;
    };
    // The order is system file, user file, variable, then options as given. XDG_CONFIG_HOME
    // replaces the .config folder under home, and with neither of them there is no user file at
    // all.
    const Case cases[] = {
        {"",
         "/home/u",
         "",
         {},
         {{"/etc/tavlo/settings", false}, {"/home/u/.config/tavlo/settings", false}}},
        {"/cfg",
         "/home/u",
         "/t/env",
         {"a", "b"},
         {{"/etc/tavlo/settings", false},
          {"/cfg/tavlo/settings", false},
          {"/t/env", true},
          {"a", true},
          {"b", true}}},
        // A relative XDG_CONFIG_HOME is ignored.
        {"cfg",
         "/home/u",
         "",
         {},
         {{"/etc/tavlo/settings", false}, {"/home/u/.config/tavlo/settings", false}}},
        {"", "", "", {"a"}, {{"/etc/tavlo/settings", false}, {"a", true}}},
    };
    for (const Case& c : cases) {
        SettingsPlaces places;
        places.xdgConfigHome = c.xdg;
        places.home = c.home;
        places.variable = c.variable;
        places.option = c.option;
        EXPECT_EQ(PathsOf(places), c.paths) << c.xdg << " " << c.home;
    }
}

class SettingsLayers : public ::testing::Test {
  protected:
    fs::path dir = fs::path(::testing::TempDir()) / "tavlo_settings_layers";
    SettingsPlaces places;

    void SetUp() override
    {
        // Clears what an earlier run that broke off may have left.
        fs::remove_all(dir);
        // Opening a file for writing does not create its folder, so the one for the user file must
        // exist before Write is called.
        fs::create_directories(dir / "xdg/tavlo");
        // Points the system file into the scratch directory, so that the machine's own settings
        // cannot change the results.
        places.systemFile = (dir / "system").string();
        places.xdgConfigHome = (dir / "xdg").string();
        InitSettings();
    }
    void TearDown() override
    {
        InitSettings();
        fs::remove_all(dir);
    }

    std::string Write(const std::string& name, const std::string& text)
    {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before its path is returned.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }

    // Reads the places, catching what is said on standard error.
    bool Apply(std::string& told)
    {
        ::testing::internal::CaptureStderr();
        // The list is built anew on each call, so a test may change places between calls.
        const bool applied = ApplySettingsSources(SettingsSources(places));
        told = ::testing::internal::GetCapturedStderr();
        return applied;
    }
};

TEST_F(SettingsLayers, EachFileOverridesTheOnesBefore)
{
    // Each layer leaves out one more setting, so every value shows where it was last set.
    // RightMargin goes 60, 61, 62, 63, and the second option file does not mention it, so 63
    // stays.
    Write("system", "RightMargin = 60\nAutoIndent = on\nTextColor = 0x07\nUndeleteLimit = 7\n");
    Write("xdg/tavlo/settings", "RightMargin = 61\nAutoIndent = off\nTextColor = 0x17\n");
    places.variable = Write("env", "RightMargin = 62\nTextColor = 0x27\n");
    places.option = {Write("option1", "RightMargin = 63\n"),
                     Write("option2", "SearchOptions = \"B\"\n")};
    std::string told;
    ASSERT_TRUE(Apply(told)) << told;
    EXPECT_EQ(told, "");
    EXPECT_EQ(Settings.UndeleteLimit, 7);
    EXPECT_EQ(Settings.AutoIndent, 0);
    EXPECT_EQ(Settings.TextColor, 0x27);
    EXPECT_EQ(Settings.RightMargin, 63);
    EXPECT_STREQ(Settings.SearchOptions, "B");
    // No file sets WordWrap, so it must still have the value of a fresh record.
    EXPECT_EQ(Settings.WordWrap, SettingsRecord{}.WordWrap);
}

TEST_F(SettingsLayers, MissingUsualFilesAreSkippedInSilence)
{
    // The system file is not written in this test either, so both usual files are missing and only
    // the option is read.
    places.xdgConfigHome = (dir / "no such folder").string();
    places.option = {Write("option", "RightMargin = 70\n")};
    std::string told;
    ASSERT_TRUE(Apply(told));
    EXPECT_EQ(told, "");
    EXPECT_EQ(Settings.RightMargin, 70);
}

TEST_F(SettingsLayers, ANamedFileMustBeThere)
{
    const std::pair<std::string, std::string> cases[] = {
        {(dir / "missing").string(), "cannot be read (No such file or directory)"},
        {dir.string(), "is a directory"},
    };
    for (const auto& [named, why] : cases) {
        // The same path is given once through the variable and once as an option, with the other
        // left empty, so each way is tested alone.
        for (bool variable : {true, false}) {
            places.variable = variable ? named : "";
            places.option = variable ? std::vector<std::string>{} : std::vector{named};
            std::string told;
            EXPECT_FALSE(Apply(told)) << named;
            EXPECT_EQ(told, "tavlo: settings file " + named + " " + why + "\n");
        }
    }
}

TEST_F(SettingsLayers, ABadLineNamesItsFileAndLineAndStopsTheReading)
{
    Write("xdg/tavlo/settings", "RightMargin = 61\n\nWordWrap = maybe\n");
    places.option = {Write("option", "RightMargin = 63\n")};
    std::string told;
    EXPECT_FALSE(Apply(told));
    // Blank lines count, so the bad line is number 3.
    EXPECT_EQ(told, "tavlo: " + (dir / "xdg/tavlo/settings").string() +
                        ":3: WordWrap takes on, off, 1 or 0\n");
    // The line before the bad one stays applied, and the option file with 63 is never reached.
    EXPECT_EQ(Settings.RightMargin, 61);
}

} // namespace

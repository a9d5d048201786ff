/*
 * Checks how the text encoding is chosen: from a word in the settings file, or from the locale
 * when the setting is auto. LocaleIsUtf8 judges a single locale name, and SettleEncoding uses the
 * locale variables to replace auto with a definite encoding. These tests change the process
 * environment and the global Settings, so the fixture saves the variables and both are restored
 * afterwards.
 */
#include "base/encoding.h"
#include "base/settings.h"
#include "base/settings_file.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(Encoding, LocaleNamesOfTheUtf8CharacterSet)
{
    struct Case {
        const char* name;
        bool utf8;
    };
    // The character set is what stands between the dot and an optional @ part. Case and the hyphen
    // do not matter, but the whole word must match, so UTF-8x is refused.
    const Case cases[] = {
        {"en_US.UTF-8", true},
        {"C.UTF-8", true},
        {"C.utf8", true},
        {"de_DE.utf-8", true},
        {"sr_RS.UTF-8@latin", true},
        {"en_US", false},
        {"C", false},
        {"POSIX", false},
        {"de_DE.ISO-8859-1", false},
        {"en_US.UTF-16", false},
        {"", false},
        {"ja_JP.eucJP", false},
        {"xx.UTF-8x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocaleIsUtf8(c.name), c.utf8) << c.name;
}

// Sets the three locale variables for one test and puts them back after it.
class LocaleVariables : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i) {
            const char* value = std::getenv(Names[i]);
            // Kept apart from the value, because an unset variable and an empty one must each come
            // back as they were.
            had[i] = value != nullptr;
            // Copied into a string, since later setenv calls may invalidate the pointer from
            // getenv.
            saved[i] = value ? value : "";
        }
        InitSettings();
    }
    void TearDown() override
    {
        for (int i = 0; i < 3; ++i) {
            if (had[i])
                setenv(Names[i], saved[i].c_str(), 1);
            else
                unsetenv(Names[i]);
        }
        InitSettings();
    }
    // A null argument removes the variable, while an empty string sets it to nothing; the cases
    // need both.
    static void Set(const char* all, const char* ctype, const char* lang)
    {
        const char* values[3] = {all, ctype, lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(Names[i], values[i], 1);
            else
                unsetenv(Names[i]);
        }
    }
    // In the order of Set's parameters, which are matched to these names by index.
    static constexpr const char* Names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    bool had[3] = {};
    std::string saved[3];
};

TEST_F(LocaleVariables, AutoFollowsLcAllThenLcCtypeThenLang)
{
    struct Case {
        const char* all;
        const char* ctype;
        const char* lang;
        uint8_t settled;
    };
    // The first variable that is not empty decides alone: with LC_CTYPE at C, a UTF-8 LANG is not
    // consulted and the result is EncodingCp437.
    const Case cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", EncodingUtf8},
        {nullptr, nullptr, "en_US", EncodingCp437},
        {nullptr, nullptr, nullptr, EncodingCp437},
        {nullptr, "C.UTF-8", "en_US", EncodingUtf8},
        {nullptr, "C", "en_US.UTF-8", EncodingCp437},
        {"C", "C.UTF-8", "en_US.UTF-8", EncodingCp437},
        {"de_DE.UTF-8", "C", "C", EncodingUtf8},
        // A variable set to nothing does not count.
        {"", "", "C.utf8", EncodingUtf8},
    };
    for (const Case& c : cases) {
        Set(c.all, c.ctype, c.lang);
        // SettleEncoding overwrites auto with its result, so each case has to put auto back or it
        // would test a chosen encoding.
        Settings.Encoding = EncodingAuto;
        SettleEncoding();
        EXPECT_EQ(Settings.Encoding, c.settled)
            << (c.all ? c.all : "-") << " " << (c.ctype ? c.ctype : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST_F(LocaleVariables, AChosenEncodingStaysWhateverTheLocale)
{
    // Two of the four pairs disagree with the locale, UTF-8 under C and CP437 under en_US.UTF-8;
    // these show that the choice wins.
    for (uint8_t chosen : {EncodingUtf8, EncodingCp437}) {
        for (const char* lang : {"C", "en_US.UTF-8"}) {
            Set(nullptr, nullptr, lang);
            Settings.Encoding = chosen;
            SettleEncoding();
            EXPECT_EQ(Settings.Encoding, chosen) << lang;
        }
    }
}

TEST(Encoding, UnsettledAutoReadsAsCp437)
{
    InitSettings();
    EXPECT_EQ(Settings.Encoding, EncodingAuto);
    EXPECT_FALSE(Utf8Text());
    Settings.Encoding = EncodingUtf8;
    EXPECT_TRUE(Utf8Text());
    InitSettings();
}

TEST(Encoding, TheSettingsFileTakesItsThreeWords)
{
    const std::pair<const char*, uint8_t> words[] = {
        {"Encoding = auto", EncodingAuto},
        {"Encoding = utf8", EncodingUtf8},
        {"Encoding = cp437  # the old screens", EncodingCp437},
    };
    for (const auto& [line, value] : words) {
        SettingsRecord record;
        // A fresh record already holds auto, so another value is put in first to prove that the
        // auto line writes the field.
        record.Encoding = 7;
        std::string error;
        EXPECT_TRUE(ApplySettingLine(line, record, error)) << line << ": " << error;
        EXPECT_EQ(record.Encoding, value) << line;
    }
    // The word must match exactly and stand alone: a spelling that is fine in a locale name, a
    // quoted word, a number, a shortened word and an extra word are all refused.
    for (const char* bad : {"Encoding = UTF-8", "Encoding = \"utf8\"", "Encoding = 1",
                            "Encoding = utf", "Encoding = utf8 cp437"}) {
        SettingsRecord record;
        std::string error;
        EXPECT_FALSE(ApplySettingLine(bad, record, error)) << bad;
        EXPECT_EQ(error, "Encoding takes one of auto, utf8, cp437") << bad;
        EXPECT_EQ(record.Encoding, EncodingAuto) << bad;
    }
}

} // namespace

/*
 * Checks that a settings record written as text leaves out no setting and loses no value when read
 * back. One test counts the lines written for a default record and looks for samples among them.
 * The other changes a record through setting lines, writes it, applies the written lines to a
 * fresh record and compares the two, setting by setting through the SettingNames table and then as
 * text.
 */
#include "base/setting_names.h"
#include "base/settings.h"
#include "base/settings_file.h"
#include "base/settings_text.h"

#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

// Reads a settings text into a record of defaults; every line must be good.
SettingsRecord ReadBack(const std::string& text)
{
    SettingsRecord record;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::string error;
        // ASSERT_TRUE cannot stand in a function that returns a value, so a bad line is reported
        // and the lines after it are still applied.
        EXPECT_TRUE(ApplySettingLine(line, record, error)) << line << ": " << error;
    }
    return record;
}

TEST(SettingsText, EverySettingOnceInTheFormsTheFileTakes)
{
    const std::string text = SettingsText(SettingsRecord{});
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, SettingNameCount + 1); // and the heading comment
    // The newline on both sides makes a sample match a whole line only: "RightMargin = 80" would
    // not be found in "RightMargin = 800".
    const char* expected[] = {
        "\nTextColor = 0x1F\n",
        "\nInsertMode = on\n",
        "\nAutoIndent = off\n",
        "\nRightMargin = 80\n",
        "\nStatusFillChar = \" \"\n",
        "\nEnterMatchOpen = \"([\\\"{\"\n",
        "\nTabTable1.ext = \"\"\n",
        "\nTabTable1.physicalWidth = 8\n",
        "\nCModeExtensions = \"c h cpp hpp cxx hxx\"\n",
        "\nDefaultExtensions6 = \"\"\n",
        "\nSearchOptions = \"IG\"\n",
        "\nPrinterCommand = \"lpr\"\n",
        "\nMemoryReserve = 0\n",
        "\nSwapDrive = \"C\"\n",
        "\nEncoding = auto\n",
    };
    for (const char* line : expected)
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(SettingsText, ReadBackGivesTheSameValues)
{
    SettingsRecord changed;
    // The values sit at limits or need escapes: 65535 and 4294967295 are the largest of 16 and 32
    // bits, and the SwapDrive line holds one escaped backslash.
    const char* lines[] = {
        "InsertMode = off",
        "TextColor = 0x4E",
        "RightMargin = 65535",
        "MemoryReserve = 4294967295",
        "StatusFillChar = \"\\xC4\"",
        "SwapDrive = \"\\\\\"",
        "EnterMatchOpen = \"<\\\"#\\x00\"",
        "SearchOptions = \"#I\\\"\"",
        "TabTable3.ext = \".pas\"",
        "TabTable3.cursorWidth = 4",
        "DefaultExtensions1 = \".txt\"",
        "CModeExtensions = \"c cc rs\"",
        "PrinterFile = \"/tmp/print out\"",
        "Encoding = cp437",
    };
    for (const char* line : lines) {
        std::string error;
        ASSERT_TRUE(ApplySettingLine(line, changed, error)) << line << ": " << error;
    }
    const std::string text = SettingsText(changed);
    EXPECT_NE(text.find("\nMemoryReserve = 4294967295\n"), std::string::npos);
    EXPECT_NE(text.find("\nStatusFillChar = \"\\xC4\"\n"), std::string::npos);
    EXPECT_NE(text.find("\nEncoding = cp437\n"), std::string::npos);
    const SettingsRecord back = ReadBack(text);
    for (size_t i = 0; i < SettingNameCount; ++i) {
        const SettingName& s = SettingNames[i];
        const char* a = reinterpret_cast<const char*>(&changed) + s.offset;
        const char* b = reinterpret_cast<const char*>(&back) + s.offset;
        // Text counts up to its NUL, so bytes left behind it may differ; the size bounds a text
        // that fills its field. Other types must agree in every byte.
        if (s.type == SettingType::Text)
            EXPECT_EQ(std::strncmp(a, b, s.size), 0) << s.name;
        else
            EXPECT_EQ(std::memcmp(a, b, s.size), 0) << s.name;
    }
    EXPECT_EQ(SettingsText(back), text);
}

} // namespace

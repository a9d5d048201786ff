/*
 * Checks the settings record, the table that names its fields, and the parser that writes to it by
 * name. The table gives each field's offset and size, and the tests use it to compare whole
 * records. ApplySettingLine handles one line for a given record, while ApplySettingsFile reads a
 * file into the global Settings and stops at the first bad line. Tests that touch the global
 * record call InitSettings again at the end.
 */
#include "base/setting_names.h"
#include "base/settings.h"
#include "base/settings_file.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Compares every named field (the record has padding, so not byte for byte).
bool SameSettings(const SettingsRecord& a, const SettingsRecord& b)
{
    for (size_t i = 0; i < SettingNameCount; ++i) {
        const SettingName& s = SettingNames[i];
        // The offsets are in bytes, so the record is addressed through a char pointer.
        if (std::memcmp(reinterpret_cast<const char*>(&a) + s.offset,
                        reinterpret_cast<const char*>(&b) + s.offset, s.size) != 0)
            return false;
    }
    return true;
}

TEST(Settings, ShippedTablesKeepTheirByteLayout)
{
    SettingsRecord record;
    // Six entries of ten bytes each, which are the bytes 0 to 9 looked at below.
    static_assert(sizeof(record.TabTable) == 60);
    const char* texts[6] = {"c", "pas", "inc", "asm", "h", "doc"};
    for (int i = 0; i < 6; ++i) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record.TabTable[i]);
        // A zero first byte makes the extension an empty string, with its letters still there from
        // the second byte on.
        EXPECT_EQ(bytes[0], 0) << "entry " << i << " must be inert";
        EXPECT_STREQ(record.TabTable[i].ext + 1, texts[i]);
        // A 16-bit width stored low byte first: the bytes 8 and 0 give 8.
        EXPECT_EQ(bytes[5] | bytes[6] << 8, 8);
        EXPECT_EQ(bytes[7] | bytes[8] << 8, 8);
        EXPECT_EQ(bytes[9], 0);
        EXPECT_EQ(record.DefaultExtensions[i][0], 0);
        EXPECT_STREQ(record.DefaultExtensions[i] + 1, texts[i]);
    }
    static_assert(sizeof(record.CModeExtensions) == 20);
    // Each extension ends in a NUL: 2 + 2 + 4 + 4 + 4 + 4 bytes fill the field's 20 exactly.
    EXPECT_EQ(std::memcmp(record.CModeExtensions, "c\0h\0cpp\0hpp\0cxx\0hxx\0", 20), 0);
    // Open and close characters pair up by position, so the two fields must keep the same order.
    // They are compared as four bytes and not as strings.
    EXPECT_EQ(std::memcmp(record.EnterMatchOpen, "([\"{", 4), 0);
    EXPECT_EQ(std::memcmp(record.EnterMatchClose, ")]\"}", 4), 0);
}

TEST(Settings, TabWidthsOutsideOneToTwelveAreEight)
{
    // Both ends of the range, 1 and 12, are kept; 0, 13 and 65535 fall outside it and become 8.
    const int cases[][2] = {{0, 8}, {1, 1}, {4, 4}, {12, 12}, {13, 8}, {65535, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(UsableTabWidth(unsigned(c[0])), c[1]) << c[0];
}

TEST(Settings, AnyNonZeroFlagIsOnAndToggleFlipsBitZero)
{
    // Bit 0 is clear here but the flag is on. Toggling gives 0xFF, which is still on; only a flag
    // of 1 goes to 0.
    uint8_t flag = 0xFE;
    EXPECT_TRUE(IsOn(flag));
    Toggle(flag);
    EXPECT_EQ(flag, 0xFF);
    flag = 1;
    Toggle(flag);
    EXPECT_FALSE(IsOn(flag));
}

TEST(SettingNames, TableFollowsTheRecordWithoutOverlaps)
{
    std::set<std::string> names;
    size_t end = 0;
    for (size_t i = 0; i < SettingNameCount; ++i) {
        const SettingName& s = SettingNames[i];
        EXPECT_TRUE(names.insert(s.name).second) << s.name;
        // Gaps between fields are allowed, because the record has padding; starting before the end
        // of the previous field is not.
        EXPECT_GE(s.offset, end) << s.name << " overlaps or is out of order";
        end = s.offset + s.size;
        EXPECT_LE(end, sizeof(SettingsRecord)) << s.name;
        // Compares addresses: the lookup must return the table's own entry. The last check shows
        // that case matters.
        EXPECT_EQ(FindSetting(s.name), &s);
    }
    EXPECT_EQ(FindSetting("insertmode"), nullptr);
}

TEST(SettingsFile, LinesOfEveryType)
{
    SettingsRecord record;
    // All lines go into one record. The backslashes are doubled for C++, so the parser itself sees
    // \xC4 and turns it into one byte.
    const char* lines[] = {
        "InsertMode = off",
        "  Sound=0   # trailing comment",
        "BlockCursor = on",
        "TextColor = 0x4E",
        "RightMargin = 72",
        "MemoryReserve = 100000",
        "StatusFillChar = \"\\xC4\"",
        "SwapDrive = \"*\"",
        "SearchOptions = \"IGN\"",
        "EnterMatchOpen = \"<({[\"",
        "TabTable2.ext = \".pas\"",
        "TabTable2.physicalWidth = 2",
        "DefaultExtensions1 = \".txt\"",
        "CModeExtensions = \"c  cc rs\"",
        "ReplaceOptions = \"#\\\"\\\\\"",
        "# a comment line",
        "",
    };
    for (const char* line : lines) {
        std::string error;
        EXPECT_TRUE(ApplySettingLine(line, record, error)) << line << ": " << error;
    }
    EXPECT_EQ(record.InsertMode, 0);
    EXPECT_EQ(record.Sound, 0);
    EXPECT_EQ(record.BlockCursor, 1);
    EXPECT_EQ(record.TextColor, 0x4E);
    EXPECT_EQ(record.RightMargin, 72);
    EXPECT_EQ(record.MemoryReserve, 100000u);
    EXPECT_EQ(record.StatusFillChar, 0xC4);
    EXPECT_EQ(record.SwapDrive, '*');
    EXPECT_STREQ(record.SearchOptions, "IGN");
    EXPECT_EQ(std::memcmp(record.EnterMatchOpen, "<({[", 4), 0);
    // The names count from 1 and the array from 0, so TabTable2 is entry 1. Its cursorWidth was
    // not set and keeps 8.
    EXPECT_STREQ(record.TabTable[1].ext, ".pas");
    EXPECT_EQ(record.TabTable[1].physicalWidth, 2);
    EXPECT_EQ(record.TabTable[1].cursorWidth, 8);
    EXPECT_STREQ(record.DefaultExtensions[0], ".txt");
    // The double blank makes no empty entry. The three extensions take 2 + 3 + 3 = 8 bytes, and
    // the last two zeros show that the longer default list was cleared behind them.
    EXPECT_EQ(std::memcmp(record.CModeExtensions, "c\0cc\0rs\0\0\0", 10), 0);
    EXPECT_STREQ(record.ReplaceOptions, "#\"\\");
}

TEST(SettingsFile, BadLinesAreRefusedAndLeaveTheRecordAlone)
{
    struct BadCase {
        const char* line;
        const char* message;
    };
    // The limits are passed by little: 256 for a byte, six characters where five fit, and a list
    // that needs 20 + 3 = 23 bytes where 20 fit.
    const BadCase cases[] = {
        {"InsertMode", "expected Name = value"},
        {"Nonsense = 1", "unknown setting Nonsense"},
        {"Sound =", "Sound has no value"},
        {"Sound = yes", "Sound takes on, off, 1 or 0"},
        {"TextColor = 256", "TextColor takes a number from 0 to 255"},
        {"RightMargin = 65536", "RightMargin takes a number from 0 to 65535"},
        {"RightMargin = -1", "RightMargin takes a number from 0 to 65535"},
        {"RightMargin = 0x", "RightMargin takes a number from 0 to 65535"},
        {"SearchOptions = IG", "a text must stand in double quotes"},
        {"SearchOptions = \"IGNORE\"", "SearchOptions holds at most 5 characters"},
        {"SearchOptions = \"I\\q\"", "unknown escape in a text (use \\\" \\\\ or \\xHH)"},
        {"SearchOptions = \"I\"G\"", "a double quote inside a text is written \\\""},
        {"EnterMatchOpen = \"([\"", "EnterMatchOpen takes exactly 4 characters"},
        {"SwapDrive = \"CD\"", "SwapDrive takes one character in double quotes, or its code"},
        {"CModeExtensions = \"c h cpp hpp cxx hxx cc\"",
         "CModeExtensions holds at most 20 bytes (each extension and its NUL)"},
    };
    for (const BadCase& c : cases) {
        // A new record for each case, so the comparison below finds any field that a refused line
        // has changed.
        SettingsRecord record;
        std::string error;
        EXPECT_FALSE(ApplySettingLine(c.line, record, error)) << c.line;
        EXPECT_EQ(error, c.message) << c.line;
        EXPECT_TRUE(SameSettings(record, SettingsRecord{})) << c.line;
    }
}

TEST(SettingsFile, FileErrorNamesFileAndLine)
{
    std::string path = ::testing::TempDir() + "tavlo_settings_test";
    {
        // The inner block closes the file, so its text is written out before ApplySettingsFile
        // opens it.
        std::ofstream file(path);
        file << "# overrides\nInsertMode = off\n\nWordWrap = maybe\nSound = off\n";
    }
    InitSettings();
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplySettingsFile(path.c_str()));
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, "tavlo: " + path + ":4: WordWrap takes on, off, 1 or 0\n");
    // The line before the bad one has taken effect, while Sound = off after it was not reached and
    // the default 1 remains.
    EXPECT_EQ(Settings.InsertMode, 0);
    EXPECT_EQ(Settings.Sound, 1);
    InitSettings();
    std::remove(path.c_str());
}

} // namespace

/*
 * Checks that macros survive the way to a file and back, and that damaged or oversized files do no
 * harm to KeyMap. A macro file is the records of MacroTable one after another, without the closing
 * FFh. LoadMacroFile replaces the table's contents and binds the keys it names, while WriteMacro
 * and ReadMacro first ask for a file name, answered here by queued keys.
 */
#include "files/loader.h"
#include "input/macro_record.h"
#include "input/macro_table.h"
#include "macro/macro_files.h"
#include "scratch_directory.h"
#include "screen_fixture.h"
#include "ui/questions.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace {

class MacroFilesTest : public ScreenFixture {
  protected:
    ScratchDirectory dir;

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        // Binary mode keeps bytes such as 0Ah and 1Ah as they are. The stream closes when the
        // function returns, so the file is complete before it is loaded.
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::vector<uint8_t> ReadFile(const std::string& name)
    {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(MacroFilesTest, WritingOneMacroGivesItsRecordByteForByte)
{
    StartRecordingFor(120);
    const uint8_t code[] = {55, 3, 56};
    ASSERT_TRUE(RecordCode(code, sizeof code));
    ASSERT_EQ(StoreRecording(), 1);
    Keys("one.mac<Enter>");
    EXPECT_EQ(WriteMacro(), 1);
    EXPECT_EQ(ReadFile("one.mac"), (std::vector<uint8_t>{3, 0, 120, 0, 55, 3, 56}));

    ClearMacroTable();
    // Table and binding are both undone, so what is found afterwards must come from the file.
    KeyMap[120] = CommandId::Upper;
    EXPECT_TRUE(LoadMacroFile("one.mac"));
    EXPECT_EQ(KeyMap[120], CommandId::PlayMacro);
    const uint8_t* record = nullptr;
    ASSERT_EQ(FindMacro(120, record), UserMacro);
    EXPECT_EQ(std::vector<uint8_t>(record + 4, record + 7), (std::vector<uint8_t>{55, 3, 56}));
}

TEST_F(MacroFilesTest, AOneByteRecordBindsTheKeyToItsCommand)
{
    // The code is the single command 64, UnmarkBlock. The key is bound to it directly rather than
    // to PlayMacro.
    WriteFile("bind.mac", {1, 0, 68, 0, 64});
    EXPECT_TRUE(LoadMacroFile("bind.mac"));
    EXPECT_EQ(KeyMap[68], CommandId::UnmarkBlock);
}

TEST_F(MacroFilesTest, FileSizesAtTheTableLimit)
{
    struct Case {
        const char* name;
        size_t size;
        bool loads;
        bool boxShown;
    };
    const Case cases[] = {
        {"empty", 0, false, false},
        {"2046 bytes", 2046, true, false},
        {"2047 bytes", 2047, false, true},
        {"2048 bytes", 2048, false, true},
    };
    for (const Case& c : cases) {
        // Records of 500 code bytes for Alt-1..., the last one shorter.
        std::vector<uint8_t> bytes;
        for (KeyIndex key = 120; bytes.size() < c.size; ++key) {
            // Four bytes go to the header. For 2046 that makes four records of 504 bytes, then
            // 2046 - 2016 - 4 = 26 code bytes.
            size_t length = std::min<size_t>(500, c.size - bytes.size() - 4);
            bytes.insert(bytes.end(), {uint8_t(length), uint8_t(length >> 8), uint8_t(key), 0});
            bytes.insert(bytes.end(), length, 3);
        }
        bytes.resize(c.size, 3);
        WriteFile("size.mac", bytes);
        backend.keys.clear();
        // Esc is there for a message box: it is gone afterwards if one was shown and still queued
        // if not.
        Keys("<Esc>");
        EXPECT_EQ(LoadMacroFile("size.mac"), c.loads) << c.name;
        EXPECT_EQ(backend.keys.empty(), c.boxShown) << c.name;
        // A refused file leaves the table empty, even after the 2046 bytes loaded in the case
        // before.
        EXPECT_EQ(MacroTableFree, c.loads ? MacroTableSize - c.size : MacroTableSize) << c.name;
    }
}

TEST_F(MacroFilesTest, RecordsOutsideTheFormatAreCutOff)
{
    // A good record, then one naming KeyIndex 304.
    WriteFile("bad.mac", {1, 0, 68, 0, 64, 1, 0, 0x30, 1, 64});
    // Loading succeeds with the 5 bytes of the first record; the key word 0130h = 304 is outside
    // the key map.
    EXPECT_TRUE(LoadMacroFile("bad.mac"));
    EXPECT_EQ(MacroTableFree, MacroTableSize - 5);
    EXPECT_EQ(MacroTable[5], 0xFF);
    // A record reaching past the file's end, and a binding to no command.
    for (const auto& bytes :
         {std::vector<uint8_t>{9, 0, 120, 0, 1}, std::vector<uint8_t>{1, 0, 120, 0, 200}}) {
        // A known binding shows that the rejected record does not touch its key.
        KeyMap[120] = CommandId::Upper;
        WriteFile("bad.mac", bytes);
        EXPECT_TRUE(LoadMacroFile("bad.mac"));
        EXPECT_EQ(KeyMap[120], CommandId::Upper);
        EXPECT_EQ(MacroTableFree, MacroTableSize);
    }
}

TEST_F(MacroFilesTest, WriteMacroWithoutMacrosAsksForNoName)
{
    Keys("<Esc>");
    EXPECT_EQ(WriteMacro(), 0);
    EXPECT_TRUE(backend.keys.empty()) << "the box took the Esc, no prompt came";
}

TEST_F(MacroFilesTest, AMissingFileToReadIsAskedForAgain)
{
    WriteFile("bind.mac", {1, 0, 68, 0, 64});
    // Esc closes the message about the missing file, after which the prompt takes the second name.
    Keys("nothere.mac<Enter><Esc>bind.mac<Enter>");
    EXPECT_EQ(ReadMacro(), 1);
    EXPECT_EQ(KeyMap[68], CommandId::UnmarkBlock);
}

} // namespace

#include "file_commands_fixture.h"
#include "files/pick_file.h"
#include "ui/questions.h"

#include <filesystem>

using text_test::Lines;

namespace {

class SwitchCommands : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            WriteFile(dir / name, std::string(1, name[0]) + "\n");
    }
};

TEST_F(SwitchCommands, NextAndPrevGoRoundTheRingReadingOnTheWay)
{
    ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt"}), 0);
    struct Case {
        CommandId command;
        const char* current;
    };
    const Case cases[] = {
        {CommandId::NextFile, "b.txt"}, {CommandId::NextFile, "c.txt"},
        {CommandId::NextFile, "a.txt"}, {CommandId::PrevFile, "c.txt"},
        {CommandId::PrevFile, "b.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.command), 1);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(Lines(), (Texts{std::string(1, c.current[0])}));
    }
}

TEST_F(SwitchCommands, NextToAFileGoneFromTheDiskQuitsIt)
{
    ASSERT_EQ(Open({"a.txt", "b.txt"}), 0);
    std::filesystem::remove(dir / "b.txt");
    EXPECT_EQ(Run(CommandId::NextFile), 0);
    EXPECT_EQ(backend.boxes, (Texts{"Open error."}));
    EXPECT_EQ(FileCount, 1);
    EXPECT_EQ(Current(), "a.txt");
}

TEST_F(SwitchCommands, FileListPicksALoadedFile)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    EXPECT_EQ(Run(CommandId::FileList, "<Enter>"), 0); // only the current file
    EXPECT_EQ(LoadedFilesBox.count, 1);

    ASSERT_EQ(Open({"b.txt", "c.txt"}), 0);
    // The current file first, then the others in ring order.
    EXPECT_EQ(Run(CommandId::FileList, "<Down><Down><Enter>"), 1);
    EXPECT_EQ(LoadedFilesBox.count, 3);
    EXPECT_EQ(LoadedFilesBox.width, int((dir / "a.txt").size()));
    EXPECT_EQ(Current(), "a.txt");
    EXPECT_EQ(Lines(), (Texts{"a"}));
    EXPECT_EQ(Run(CommandId::FileList, "<Esc>"), 0); // opens on item 1 again
    EXPECT_EQ(LoadedFilesBox.selected, 1);
    EXPECT_EQ(Current(), "a.txt");
}

TEST_F(SwitchCommands, FileListShowsTheEndOfALongPath)
{
    // Two files of one deep directory: the start of their paths is the same
    // for more than the screen's width.
    const std::string deep(90, 'd');
    std::filesystem::create_directory(dir / deep);
    WriteFile(dir / (deep + "/one.txt"), "1\n");
    WriteFile(dir / (deep + "/two.txt"), "2\n");
    ASSERT_EQ(Open({deep + "/one.txt", deep + "/two.txt"}), 0);
    // The box takes the width of the screen inside its frame: a blank and
    // 75 characters of each name between the box's sides (CP437 0xB3).
    const auto row = [](const std::string& name) {
        return "\xB3 " + std::string(75 - name.size(), 'd') + name + "\xB3";
    };
    backend.watchFor = {row("/one.txt"), row("/two.txt")};
    EXPECT_EQ(Run(CommandId::FileList, "<Esc>"), 0);
    EXPECT_EQ(backend.seen, backend.watchFor);
}

TEST_F(SwitchCommands, LoadAsksUntilAFileOpensOrEsc)
{
    EXPECT_EQ(Run(CommandId::Load, "<Esc>"), 0);
    EXPECT_EQ(FileCount, 0);
    // A name that cannot be made, then a real one.
    EXPECT_EQ(Run(CommandId::Load, "nodir/x.txt<Enter><Esc>b.txt -N1<Enter>"), 1);
    EXPECT_EQ(backend.boxes, (Texts{"Open error."}));
    EXPECT_EQ(Current(), "b.txt");
    EXPECT_STREQ(LastFileNames, "b.txt -N1");
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(SwitchCommands, APatternAtFileToEditLoadsEveryMatchOrOffersTheList)
{
    EXPECT_EQ(Run(CommandId::Load, "*.txt<Enter>"), 1);
    EXPECT_EQ(FileCount, 3);
    EXPECT_EQ(Current(), "a.txt");

    Settings.LoadAllMatchesPrompt = 0;
    while (FileCount > 0)
        ASSERT_EQ(Run(CommandId::QuitNow), 1);
    // The list of the matches instead: the second one is taken.
    EXPECT_EQ(Run(CommandId::Load, "<Ctrl-Y>*.txt<Enter><Down><Enter>"), 1);
    EXPECT_EQ(FileCount, 1);
    EXPECT_EQ(Current(), "b.txt");
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(SwitchCommands, LoadingAFileAlreadyLoadedSwitchesToItAsItStands)
{
    ASSERT_EQ(Open({"a.txt", "b.txt"}), 0);
    Change("xy");
    ASSERT_EQ(Run(CommandId::NextFile), 1);
    EXPECT_EQ(Run(CommandId::Load, "<Ctrl-Y>a.txt<Enter>"), 1);
    EXPECT_EQ(FileCount, 2);
    EXPECT_EQ(Current(), "a.txt");
    // Not read again: the change and the cursor are where they were.
    EXPECT_EQ(Lines(), (Texts{"xy"}));
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_EQ(CurrentBuffer.cursorCol, 3);
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(SwitchCommands, ADirectoryAtFileToEditOpensItsPickList)
{
    std::filesystem::create_directory(dir / "sub");
    WriteFile(dir / "sub/inner.txt", "inner\n");
    // The list of sub: the parent, then inner.txt; up to the parent and
    // down again, then the file.
    EXPECT_EQ(Run(CommandId::Load, "sub<Enter><Enter><Down><Enter><End><Enter>"), 1);
    EXPECT_EQ(Current(), "sub/inner.txt");
    EXPECT_EQ(Lines(), (Texts{"inner"}));
    EXPECT_STREQ(CurrentDirectory, (dir / "sub/").c_str());
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(SwitchCommands, LeavingThePickListWithoutAChoiceAsksAgain)
{
    EXPECT_EQ(Run(CommandId::Load, "<Ctrl-Y><Enter><Esc><Esc>"), 0);
    EXPECT_EQ(FileCount, 0);
    EXPECT_STREQ(LastListSpec, (dir.path() + "/*").c_str());
    EXPECT_TRUE(backend.boxes.empty());
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(SwitchCommands, RunOutsideEditorGivesTheScreenBack)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    const ScreenRect area = TextArea;
    DrawColor = 0x5A;
    static ScreenRect seen;
    EXPECT_EQ(RunOutsideEditor([]() -> int16_t {
                  seen = OutputWindow;
                  DrawColor = 0x07;
                  return 7;
              }),
              7);
    EXPECT_EQ(seen.left, 1);
    EXPECT_EQ(seen.right, ScreenColumns);
    EXPECT_EQ(seen.bottom, ScreenRowsInUse);
    EXPECT_EQ(DrawColor, 0x5A);
    EXPECT_EQ(TextArea.top, area.top);
    EXPECT_EQ(TextArea.bottom, area.bottom);
}

} // namespace

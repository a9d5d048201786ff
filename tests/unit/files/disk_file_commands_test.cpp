#include "edit/cursor.h"
#include "file_commands_fixture.h"
#include "marked_block.h"
#include "platform/dos_files.h"

#include <filesystem>
#include <sys/stat.h>

using text_test::Lines;

namespace {

class DiskCommands : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        WriteFile(dir / "a.txt", "abcdef\n");
        WriteFile(dir / "xy.txt", "X\nY\n");
        ASSERT_EQ(Open({"a.txt"}), 0);
        LastFileNames[0] = '\0';
    }
};

TEST_F(DiskCommands, ReadInsertsAtTheCursorAndMarksWhatCameIn)
{
    struct Case {
        int column;
        Texts lines;
        int beginCol; // of the block on line 1, after the join
    };
    const Case cases[] = {
        {4, {"abcX", "Y", "def"}, 4},
        {1, {"X", "Y", "abcdef"}, 1}, // column 1: the file goes above the line
    };
    for (const Case& c : cases) {
        WriteFile(dir / "a.txt", "abcdef\n");
        ASSERT_EQ(Run(CommandId::QuitNow), 1);
        ASSERT_EQ(Open({"a.txt"}), 0);
        SetColumn(c.column);
        EXPECT_EQ(Run(CommandId::ReadFile, "xy.txt<Enter>"), 1);
        EXPECT_EQ(Lines(), c.lines) << c.column;
        EXPECT_TRUE(BlockHere());
        EXPECT_EQ(BlockKind, InclusiveCharBlock);
        EXPECT_EQ(BlockBeginLine, 1);
        EXPECT_EQ(BlockBeginCol, c.beginCol);
        EXPECT_EQ(BlockEndLine, 2);
        EXPECT_EQ(BlockEndCol, BlockEndOfLine);
        EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
        EXPECT_TRUE(CurrentBuffer.Modified);
        EXPECT_EQ(backend.escapesAfterScript, 0);
    }
}

TEST_F(DiskCommands, ReadOfAMissingFileAsksAgain)
{
    EXPECT_EQ(Run(CommandId::ReadFile, "nope.txt<Enter><Esc>xy.txt<Enter>"), 1);
    EXPECT_EQ(backend.boxes, (Texts{"File not found."}));
    EXPECT_EQ(Lines(), (Texts{"X", "Y", "abcdef"}));
    EXPECT_EQ(Run(CommandId::ReadFile, "<Esc>"), 0);
}

TEST_F(DiskCommands, WriteToAnExistingFileOverlaysOrAppends)
{
    struct Case {
        const char* choice;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"o", "old\n", "abcdef\n"},
        {"a", "old\n", "old\nabcdef\n"},
        {"a", "old\n\x1A",
         "old\n\x1A"
         "abcdef\n"},                           // after its last byte, whatever it is
        {"<Enter>", "old\n", "old\nabcdef\n"},  // the list opens on the last choice
        {"<Down><Enter>", "old\n", "abcdef\n"}, // and wraps round to Overlay
    };
    for (const Case& c : cases) {
        WriteFile(dir / "t.txt", c.before);
        EXPECT_EQ(Run(CommandId::WriteBlock, std::string("t.txt<Enter>") + c.choice), 1);
        EXPECT_EQ(ReadFile(dir / "t.txt"), c.after) << c.choice;
        EXPECT_EQ(backend.escapesAfterScript, 0);
    }
    // A new name is simply created; Esc at the choice asks for another name.
    EXPECT_EQ(Run(CommandId::WriteBlock, "t.txt<Enter><Esc><Ctrl-Y>new.txt<Enter>"), 1);
    EXPECT_EQ(ReadFile(dir / "new.txt"), "abcdef\n");
    EXPECT_EQ(Run(CommandId::WriteBlock, "<Esc>"), 0);
}

TEST_F(DiskCommands, FailedWriteAsksAgainAndTheNextAnswerGetsItsOwnChoice)
{
    WriteFile(dir / "u.txt", "keep\n");
    // /dev/full takes no byte: the append fails; u.txt is then overlaid.
    EXPECT_EQ(Run(CommandId::WriteBlock, "/dev/full<Enter>a<Esc><Ctrl-Y>u.txt<Enter>o"), 1);
    EXPECT_EQ(backend.boxes.size(), 1u);
    EXPECT_EQ(ReadFile(dir / "u.txt"), "abcdef\n");
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(DiskCommands, AnOverlayWhereNoTemporaryFileCanBeMadeIsWrittenInPlace)
{
    // A writable file in a directory where no temporary file can be made:
    // the new text goes over the old one, never truncating it first.
    std::filesystem::create_directory(dir / "locked");
    WriteFile(dir / "locked/t.txt", "old text that is longer\n");
    chmod((dir / "locked/t.txt").c_str(), 0666);
    chmod((dir / "locked").c_str(), 0555);
    chmod(dir.path().c_str(), 0755);
    {
        OrdinaryUser user;
        EXPECT_EQ(Run(CommandId::WriteBlock, "locked/t.txt<Enter>o<Esc><Esc>"), 1);
    }
    EXPECT_TRUE(backend.boxes.empty());
    EXPECT_EQ(ReadFile(dir / "locked/t.txt"), "abcdef\n");
}

TEST_F(DiskCommands, WriteIsRefusedForAFileThatMayNotBeWritten)
{
    // Neither a rename over it nor an append gets past a write-protected
    // file or one that is not a regular file.
    WriteFile(dir / "ro.txt", "kept\n");
    chmod((dir / "ro.txt").c_str(), 0444);
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0666), 0);
    const char* choices[] = {"o", "a"};
    for (const char* target : {"ro.txt", "pipe"}) {
        for (const char* choice : choices) {
            backend.boxes.clear();
            EXPECT_EQ(
                Run(CommandId::WriteBlock, std::string(target) + "<Enter>" + choice + "<Esc><Esc>"),
                0)
                << target << choice;
            EXPECT_EQ(backend.boxes, (Texts{"Open error."})) << target << choice;
        }
    }
    EXPECT_EQ(ReadFile(dir / "ro.txt"), "kept\n");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe"));
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(DiskCommands, EraseThenSaveWritesTheFileAgain)
{
    EXPECT_EQ(Run(CommandId::EraseDiskFile), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "a.txt"));
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_EQ(FileCount, 1);
    EXPECT_EQ(Run(CommandId::SaveFile), 1);
    EXPECT_EQ(ReadFile(dir / "a.txt"), "abcdef\n");
    EXPECT_FALSE(CurrentBuffer.Modified);
}

TEST_F(DiskCommands, EraseIsRefusedWithoutAWord)
{
    EXPECT_EQ(Run(CommandId::EraseDiskFile), 1);
    EXPECT_EQ(Run(CommandId::EraseDiskFile), 0); // nothing left to erase
    CurrentBuffer.Modified = 0;

    // Write-protected, and in a directory this user may not change.
    WriteFile(dir / "a.txt", "abcdef\n");
    chmod((dir / "a.txt").c_str(), 0444);
    EXPECT_EQ(Run(CommandId::EraseDiskFile), 0);
    chmod((dir / "a.txt").c_str(), 0666);
    chmod(dir.path().c_str(), 0555);
    {
        OrdinaryUser user;
        EXPECT_EQ(Run(CommandId::EraseDiskFile), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "a.txt"));
    EXPECT_FALSE(CurrentBuffer.Modified);
    EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(DiskCommands, ChangeNameToAnotherBuffersNameIsRefused)
{
    WriteFile(dir / "b.txt", "b\n");
    ASSERT_EQ(Open({"b.txt"}), 0);
    Visit("a.txt");
    EXPECT_EQ(Run(CommandId::ChangeName, "b.txt<Enter><Esc><Esc>"), 0);
    EXPECT_EQ(backend.boxes, (Texts{"Filename already used."}));
    EXPECT_EQ(Current(), "a.txt");
    EXPECT_FALSE(CurrentBuffer.Modified);
    // Its own name counts too.
    EXPECT_EQ(Run(CommandId::ChangeName, "a.txt<Enter><Esc><Esc>"), 0);
    EXPECT_EQ(backend.boxes.size(), 2u);
}

TEST_F(DiskCommands, ChangeNameToAFileOnDiskAsksAndTheSaveWritesOverIt)
{
    WriteFile(dir / "other.c", "theirs\n");
    Settings.MakeBackups = 1;
    EXPECT_EQ(Run(CommandId::ChangeName, "other.c<Enter>n<Esc>"), 0); // No: asked again
    EXPECT_EQ(Current(), "a.txt");
    EXPECT_EQ(Run(CommandId::ChangeName, "other.c<Enter>y"), 1);
    EXPECT_EQ(backend.seen, (Texts{"Overlay existing file?", "Overlay existing file?"}));
    EXPECT_EQ(Current(), "other.c");
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_EQ(ReadFile(dir / "other.c"), "theirs\n"); // the disk is not touched yet
    EXPECT_EQ(ReadFile(dir / "a.txt"), "abcdef\n");
    EXPECT_EQ(Run(CommandId::SaveFile), 1);
    EXPECT_EQ(ReadFile(dir / "other.c"), "abcdef\n");
    EXPECT_EQ(ReadFile(dir / "other.bak"), "theirs\n");
    // The old name is free again, the undelete buffer's with it.
    ASSERT_EQ(Open({"a.txt"}), 0);
    EXPECT_EQ(FileCount, 2);
}

TEST_F(DiskCommands, ChangeNameToANewOrAReadOnlyName)
{
    WriteFile(dir / "ro.txt", "ro\n");
    chmod((dir / "ro.txt").c_str(), 0444);
    EXPECT_EQ(Run(CommandId::ChangeName, "ro.txt<Enter><Esc><Ctrl-Y>fresh.txt<Enter>"), 1);
    EXPECT_EQ(backend.boxes, (Texts{"Access denied"}));
    EXPECT_TRUE(backend.seen.empty());
    EXPECT_EQ(Current(), "fresh.txt");
    EXPECT_EQ(CurrentBuffer.FileAttributes, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh.txt"));
}

TEST_F(DiskCommands, ChangeNameToSomethingNotARegularFileIsDenied)
{
    // Saving under it would put a regular file in the pipe's place.
    ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0666), 0);
    EXPECT_EQ(Run(CommandId::ChangeName, "pipe<Enter><Esc><Esc>"), 0);
    EXPECT_EQ(backend.boxes, (Texts{"Access denied"}));
    EXPECT_TRUE(backend.seen.empty());
    EXPECT_EQ(Current(), "a.txt");
}

} // namespace

namespace {

class WriteBlockOut : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        WriteFile(dir / "a.txt", "abcdef\nghijkl\nmnop\n");
        ASSERT_EQ(Open({"a.txt"}), 0);
    }
};

TEST_F(WriteBlockOut, OnlyTheBlocksPartOfEachLineIsWritten)
{
    struct Case {
        uint8_t kind;
        int32_t beginLine;
        int beginCol;
        int32_t endLine;
        int endCol;
        const char* written;
    };
    const Case cases[] = {
        {CharBlock, 1, 3, 2, 3, "cdef\ngh\n"},
        {InclusiveCharBlock, 2, 2, 2, BlockEndOfLine, "hijkl\n"},
        {CharBlock, 1, 2, 3, 1, "bcdef\nghijkl\n"}, // ending in column 1: that line is left out
        {LineBlock, 2, 1, 3, BlockEndOfLine, "ghijkl\nmnop\n"},
        {ColumnBlock, 1, 2, 3, 4, "bc\nhi\nno\n"},
        {ColumnBlock, 1, 5, 3, 8, "ef\nkl\n\n"}, // within each line's text
    };
    for (const Case& c : cases) {
        MarkBlock(c.kind, c.beginLine, c.beginCol, c.endLine, c.endCol);
        std::filesystem::remove(dir / "t.txt");
        EXPECT_EQ(Run(CommandId::WriteBlock, "t.txt<Enter>"), 1);
        EXPECT_EQ(ReadFile(dir / "t.txt"), c.written) << int(c.kind) << " " << c.beginCol;
    }
    // A block of another file does not count: the whole file is written.
    BlockBufferId = 0;
    std::filesystem::remove(dir / "t.txt");
    EXPECT_EQ(Run(CommandId::WriteBlock, "t.txt<Enter>"), 1);
    EXPECT_EQ(ReadFile(dir / "t.txt"), "abcdef\nghijkl\nmnop\n");
}

TEST_F(WriteBlockOut, TheTextReadInCanBeWrittenOutAgain)
{
    WriteFile(dir / "xy.txt", "X\nY\n");
    SetColumn(4);
    ASSERT_EQ(Run(CommandId::ReadFile, "xy.txt<Enter>"), 1);
    EXPECT_EQ(Run(CommandId::WriteBlock, "<Ctrl-Y>copy.txt<Enter>"), 1);
    EXPECT_EQ(ReadFile(dir / "copy.txt"), "X\nY\n");
}

} // namespace

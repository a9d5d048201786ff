#include "file_fixture.h"
#include "file_size_limit.h"
#include "files/file_commands.h"
#include "files/file_writer.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text_test_support.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using Lines_t = std::vector<std::string>;

namespace {

class Save : public FileFixture {
  protected:
    // Loads one file, changes nothing, saves it; the bytes on disk after.
    std::string RoundTrip(const std::string& bytes)
    {
        WriteFile(dir / "file", bytes);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a method that returns a string.
        EXPECT_EQ(Open({"file"}), 0);
        EXPECT_EQ(SaveFile(), 1);
        return ReadFile(dir / "file");
    }
    // Changes line 1 of the current buffer to `text`.
    void Edit(const std::string& text)
    {
        MoveToLine(1);
        CurrentLine.length = 0;
        CurrentBuffer.cursorCol = 1;
        text_test::Type(text);
    }
};

} // namespace

TEST_F(Save, AFileComesBackWithTheLineEndsItWasReadWith)
{
    const std::string x512(512, 'x');
    const struct {
        std::string in;
        // Differs from the input in three rows: text without a final line end gains an LF, an
        // empty file becomes one empty line, and a file with mixed ends is written with CRLF
        // throughout.
        std::string out;
    } cases[] = {
        {"one\r\ntwo\r\nthree\r\n", "one\r\ntwo\r\nthree\r\n"},
        {"one\ntwo\nthree\n", "one\ntwo\nthree\n"},
        {x512 + "\r\n", x512 + "\r\n"},
        {"\r\n", "\r\n"},
        {"no end", "no end\n"},
        {"", "\n"},
        {"mixed\r\nends\n", "mixed\r\nends\r\n"},
        {"tab\there  \n", "tab\there  \n"},
    };
    for (const auto& c : cases) {
        Start(1 << 22);
        EXPECT_EQ(RoundTrip(c.in), c.out);
        EXPECT_FALSE(CurrentBuffer.Modified);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(backend.boxes.empty()) << backend.boxes.front();
    }
}

TEST_F(Save, EveryByteValueRoundTrips)
{
    std::string all;
    // The counter is an int because a byte-sized one would wrap before reaching 256. Bytes 0 to 9
    // form the first line and 11 to 255 the second; the lone CR (13) and the 0x1A (26) inside it
    // must come back as plain text.
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    // The LF after the tab ends the first line; the rest is one line that
    // gains a final LF.
    EXPECT_EQ(RoundTrip(all), all + "\n");
}

TEST_F(Save, AnEditIsWrittenAndTheEofMarkFollowsWhenAskedFor)
{
    WriteFile(dir / "file", "old\r\nsecond\r\n");
    ASSERT_EQ(Open({"file"}), 0);
    Edit("new");
    Settings.WriteEofMark = 1;
    EXPECT_EQ(SaveFile(), 1);
    // The mark comes after the last CRLF, and the edited line keeps the CRLF the file was read
    // with.
    EXPECT_EQ(ReadFile(dir / "file"), "new\r\nsecond\r\n\x1A");
    EXPECT_EQ(text_test::CurrentText(), "new");
}

TEST_F(Save, ANewFileGetsLfAndIsNoLongerNew)
{
    ASSERT_EQ(Open({"fresh.txt"}), 0);
    Edit("hello");
    EXPECT_EQ(SaveFile(), 1);
    // No line end was read from disk that could set the style, so LF is used.
    EXPECT_EQ(ReadFile(dir / "fresh.txt"), "hello\n");
    EXPECT_FALSE(CurrentBuffer.NewFile);
    EXPECT_FALSE(CurrentBuffer.Modified);
}

TEST_F(Save, BackupsHoldTheTextBeforeEachSave)
{
    Settings.MakeBackups = 1;
    WriteFile(dir / "readme.txt", "first\n");
    ASSERT_EQ(Open({"readme.txt"}), 0);
    Edit("second");
    ASSERT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "readme.bak"), "first\n");
    Edit("third");
    ASSERT_EQ(SaveFile(), 1);
    // Each save replaces the backup: it now holds what the save before wrote, and "first" is gone.
    EXPECT_EQ(ReadFile(dir / "readme.bak"), "second\n");
    EXPECT_EQ(ReadFile(dir / "readme.txt"), "third\n");

    // Two files differing only in extension share one backup name.
    WriteFile(dir / "main.c", "c text\n");
    WriteFile(dir / "main.h", "h text\n");
    ASSERT_EQ(Open({"main.c", "main.h"}), 0);
    ASSERT_EQ(SaveFile(), 1);
    // main.h is made current and saved last, so main.bak ends up with its text and not with that
    // of main.c.
    FindBuffer((dir / "main.h").c_str());
    PrepareCurrentFile();
    ASSERT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "main.bak"), "h text\n");

    // A new file saved for the first time has nothing to back up.
    Open({"brand.new"});
    ASSERT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "brand.bak"), "<missing>");
}

TEST_F(Save, TheTemporaryFileOfASaveKilledInAnEarlierRunGoesAtTheNextSave)
{
    WriteFile(dir / "notes", "old\n");
    const std::string left = dir / ".notes.tavlo-1234599-77.qqq";
    WriteFile(left, "half a");
    // Access and modification time, in that order, both 1000000000 seconds after the epoch, so the
    // leftover looks far older than this run.
    timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    utimensat(AT_FDCWD, left.c_str(), longAgo, 0);
    ASSERT_EQ(Open({"notes"}), 0);
    Edit("new");
    ASSERT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "notes"), "new\n");
    EXPECT_EQ(ReadFile(left), "<missing>");
}

TEST_F(Save, PermissionBitsAreKeptAndLinksStayLinks)
{
    mkdir((dir / "real").c_str(), 0755);
    WriteFile(dir / "real/target", "old\n");
    // Set by chmod, since the mode a new file gets is cut by the umask.
    chmod((dir / "real/target").c_str(), 0640);
    symlink("real/target", (dir / "link").c_str());
    ASSERT_EQ(Open({"link"}), 0);
    Edit("new");
    ASSERT_EQ(SaveFile(), 1);
    struct stat info;
    // lstat looks at the link itself, while the stat further down follows a link. A save that
    // renamed over "link" would leave a regular file here.
    ASSERT_EQ(lstat((dir / "link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(ReadFile(dir / "real/target"), "new\n");
    ASSERT_EQ(stat((dir / "real/target").c_str(), &info), 0);
    // The mask 07777 drops the file type bits from st_mode, leaving the permissions to compare
    // with 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // No temporary file is left beside it.
    EXPECT_EQ(ReadFile(TempFileOf(dir / "real/target")), "<missing>");
}

TEST_F(Save, AFileThatBecameReadOnlyIsNotSaved)
{
    WriteFile(dir / "file", "old\n");
    ASSERT_EQ(Open({"file"}), 0);
    Edit("new");
    // The mode changes after the Open, so the save has to notice it from the disk and not from
    // what was known at load time.
    chmod((dir / "file").c_str(), 0444);
    EXPECT_EQ(SaveFile(), 0);
    EXPECT_EQ(backend.boxes, (Lines_t{"Can't save READONLY files"}));
    EXPECT_EQ(ReadFile(dir / "file"), "old\n");
    // The edit is still pending after the refusal, so the typed text is not lost.
    EXPECT_TRUE(LineDirty);
}

TEST_F(Save, APartlyReadFileIsNotSaved)
{
    WriteFile(dir / "file", "old\n");
    ASSERT_EQ(Open({"file"}), 0);
    // Set by hand on a file that was read whole. Saving a buffer that holds only the start of a
    // file would cut off the rest on disk.
    CurrentBuffer.PartialLoad = 1;
    EXPECT_EQ(SaveFile(), 0);
    EXPECT_EQ(backend.boxes, (Lines_t{"Can't save partial files"}));
}

TEST_F(Save, ADirectoryThatRefusesTheTemporaryFileGetsTheFileWrittenInPlace)
{
    // With mode 0755 only the owner can add names to "shut", while 0666 below lets anyone write
    // the file. Another user can thus change the file but cannot create a temporary one beside it.
    mkdir((dir / "shut").c_str(), 0755);
    WriteFile(dir / "shut/file", "old\n");
    chmod((dir / "shut/file").c_str(), 0666);
    chmod(dir.path().c_str(), 0755);
    struct stat before;
    ASSERT_EQ(stat((dir / "shut/file").c_str(), &before), 0);
    ASSERT_EQ(Open({"shut/file"}), 0);
    Edit("new text");
    {
        OrdinaryUser user;
        EXPECT_EQ(SaveFile(), 1);
    }
    EXPECT_TRUE(backend.boxes.empty());
    EXPECT_EQ(ReadFile(dir / "shut/file"), "new text\n");
    EXPECT_FALSE(CurrentBuffer.Modified);
    struct stat after;
    ASSERT_EQ(stat((dir / "shut/file").c_str(), &after), 0);
    // The same inode shows that the old file was written into; a rename would have brought in
    // another one.
    EXPECT_EQ(after.st_ino, before.st_ino);
    // Counts the directory's entries: just the file, with no copy left over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "shut"),
                            std::filesystem::directory_iterator{}),
              1);
}

// What a rename over a temporary file would change: the link shared with
// another name, or the owner of someone else's file this user may write.
TEST_F(Save, AFileWhoseIdentityARenameWouldChangeIsWrittenInPlace)
{
    // Anyone may create files here, so a temporary file would be possible. Only the second link or
    // the foreign owner is left as a reason to write in place.
    chmod(dir.path().c_str(), 0777);
    const struct {
        const char* name;
        // "linked" and "linked.txt" share the backup name linked.bak, so the row without backups
        // goes first and finds none there.
        bool backups;
    } cases[] = {{"linked", false}, {"linked.txt", true}, {"theirs", false}, {"theirs.txt", true}};
    for (const auto& c : cases) {
        Start(1 << 22);
        Settings.MakeBackups = c.backups;
        const std::string path = dir / c.name;
        WriteFile(path, "old\n");
        chmod(path.c_str(), 0666);
        // True for names that begin with "linked": rfind with position 0 can match only at the
        // start.
        const bool linked = std::string(c.name).rfind("linked", 0) == 0;
        // A second hard link raises the link count to 2. The other rows give the file to user
        // 12345, which on Linux needs root, so without it the test ends at that assertion.
        if (linked)
            ASSERT_EQ(link(path.c_str(), (path + ".other").c_str()), 0);
        else
            ASSERT_EQ(chown(path.c_str(), 12345, getegid()), 0);
        struct stat before;
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        ASSERT_EQ(Open({c.name}), 0);
        Edit("new");
        {
            OrdinaryUser user;
            EXPECT_EQ(SaveFile(), 1) << c.name;
        }
        struct stat after;
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.name;
        EXPECT_EQ(after.st_uid, before.st_uid) << c.name;
        EXPECT_EQ(after.st_nlink, before.st_nlink) << c.name;
        EXPECT_EQ(ReadFile(path), "new\n") << c.name;
        if (linked) {
            // Both names lead to one inode, so the new text must show under the other name too.
            EXPECT_EQ(ReadFile(path + ".other"), "new\n") << c.name;
        }
        // The old text stays as the backup, a copy of its own; the copy
        // kept while writing is gone.
        EXPECT_EQ(
            ReadFile(dir / (std::string(c.name).substr(0, std::string(c.name).find('.')) + ".bak")),
            c.backups ? "old\n" : "<missing>")
            << c.name;
        EXPECT_EQ(ReadFile(TempFileOf(path)), "<missing>") << c.name;
        EXPECT_TRUE(backend.boxes.empty()) << c.name;
    }
}

TEST_F(Save, AnInPlaceWriteThatFailsKeepsTheOldTextBesideTheFile)
{
    // A file named like its own backup gets none: the copy keeps its text.
    for (const char* name : {"linked", "notes.bak"}) {
        Start(1 << 22);
        Settings.MakeBackups = 1;
        WriteFile(dir / name, "old\n");
        // The second link forces the write in place. Since / binds tighter than +, ".other" is
        // added to the end of the whole path.
        ASSERT_EQ(link((dir / name).c_str(), (dir / name + ".other").c_str()), 0);
        ASSERT_EQ(Open({name}), 0);
        Edit(std::string(400, 'n'));
        // The new text needs 401 bytes with its LF, so the write breaks off at 200. The old text
        // has only 4 bytes, so its copy fits under the same limit.
        const int saved = UnderFileSizeLimit(200, [] { return SaveFile(); });
        EXPECT_EQ(saved, 0) << name;
        EXPECT_EQ(backend.boxes, (Lines_t{"Disk full."})) << name;
        EXPECT_TRUE(CurrentBuffer.Modified) << name;
        const bool ownBackup = std::string(name) == "notes.bak";
        EXPECT_EQ(ReadFile(ownBackup ? TempFileOf(dir / name) : dir / "linked.bak"), "old\n")
            << name;
    }
}

TEST_F(Save, TheFileSizeLimitIsADiskFullAndTheOriginalStays)
{
    // 101 bytes, within the limit of 200, while the new text takes 401. This file has one link and
    // its own owner, so a failed save must leave it whole.
    const std::string old = std::string(100, 'o') + "\n";
    WriteFile(dir / "file", old);
    ASSERT_EQ(Open({"file"}), 0);
    Edit(std::string(400, 'n'));
    const int saved = UnderFileSizeLimit(200, [] { return SaveFile(); });
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(backend.boxes, (Lines_t{"Disk full."}));
    EXPECT_EQ(ReadFile(dir / "file"), old);
    EXPECT_EQ(ReadFile(TempFileOf(dir / "file")), "<missing>");
}

TEST_F(Save, WriteLinesAppendsOrReplaces)
{
    WriteFile(dir / "file", "a\nb\n");
    ASSERT_EQ(Open({"file"}), 0);
    WriteFile(dir / "other", "start\n");
    ASSERT_TRUE(WriteLines((dir / "other").c_str(), true, false));
    EXPECT_EQ(ReadFile(dir / "other"), "start\na\nb\n");
    ASSERT_TRUE(WriteLines((dir / "other").c_str(), false, false));
    EXPECT_EQ(ReadFile(dir / "other"), "a\nb\n");
    // Appending does not create a file: an absent name is an open error.
    EXPECT_FALSE(WriteLines((dir / "absent").c_str(), true, false));
    EXPECT_EQ(backend.boxes, (Lines_t{"Open error."}));
}

TEST_F(Save, WhatAPlainWriteCouldNotOpenIsNeverReplaced)
{
    WriteFile(dir / "file", "a\n");
    ASSERT_EQ(Open({"file"}), 0);
    WriteFile(dir / "locked", "mine\n");
    chmod((dir / "locked").c_str(), 0444);
    mkfifo((dir / "pipe").c_str(), 0644);
    symlink("pipe", (dir / "to-pipe").c_str());
    const struct {
        std::string name;
        bool append;
    } cases[] = {
        {"locked", false}, {"pipe", false}, {"to-pipe", false}, {"pipe", true}, {"locked", true},
    };
    for (const auto& c : cases) {
        // The boxes pile up from case to case, so they are emptied before each one to compare with
        // a single message.
        backend.boxes.clear();
        // Nobody reads the FIFO: writing into it would wait for ever.
        EXPECT_FALSE(WriteLines((dir / c.name).c_str(), c.append, false)) << c.name;
        EXPECT_EQ(backend.boxes, (Lines_t{"Open error."})) << c.name;
    }
    // A save under a name that became a FIFO leaves the FIFO too.
    std::strcpy(CurrentBuffer.FileName, (dir / "pipe").c_str());
    backend.boxes.clear();
    EXPECT_EQ(SaveFile(), 0);
    EXPECT_EQ(backend.boxes, (Lines_t{"Open error."}));

    struct stat info;
    // lstat does not open the FIFO, so this check cannot block.
    ASSERT_EQ(lstat((dir / "pipe").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadFile(dir / "locked"), "mine\n");
}

TEST_F(Save, ATinyPoolStillWritesLongLines)
{
    const std::string x512(512, 'x');
    WriteFile(dir / "file", x512 + "\n" + x512 + "\n");
    ASSERT_EQ(Open({"file"}), 0);
    // Filled only after the Open, so that it is the save alone that must manage without a free
    // block.
    const auto taken = text_test::FillPool();
    ASSERT_EQ(PoolLargestFree(), 0u);
    EXPECT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "file"), x512 + "\n" + x512 + "\n");
    for (const auto& [block, size] : taken)
        PoolFree(block, size);
}

TEST_F(Save, QuitNowRemovesTheFileAndItsUndeleteBuffer)
{
    WriteFile(dir / "a", "a\n");
    WriteFile(dir / "b", "b\n");
    ASSERT_EQ(Open({"a", "b"}), 0);
    const int buffers = BufferCount;
    EXPECT_EQ(QuitNow(), 1);
    EXPECT_EQ(FileCount, 1);
    // Two buffers go with one file: its own and its undelete buffer.
    EXPECT_EQ(BufferCount, buffers - 2);
    EXPECT_FALSE(BackToStartScreen);
    EXPECT_EQ(QuitNow(), 1);
    EXPECT_EQ(FileCount, 0);
    // Set only once the last file is gone; after the first QuitNow it was still false.
    EXPECT_TRUE(BackToStartScreen);
}

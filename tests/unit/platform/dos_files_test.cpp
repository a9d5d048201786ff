/*
 * Exercises the file layer on real files in a scratch directory: opening, reading, appending,
 * exclusive creation, attributes, deletion and the current directory. The calls return 0 or an
 * errno value and hand their results back through reference parameters, so a handle or count is
 * used only after a 0. Several cases pin down rules stricter than those of the plain system calls,
 * such as refusing FIFOs and honouring a missing write bit even for root.
 */
#include "platform/dos_files.h"
#include "scratch_directory.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(DosOpen, ReadsOnlyRegularFilesAndNeverWaits)
{
    ScratchDirectory dir;
    WriteFile(dir / "plain", "abc");
    mkfifo((dir / "fifo").c_str(), 0644);
    mkdir((dir / "sub").c_str(), 0755);

    int handle = -1;
    ASSERT_EQ(DosOpen((dir / "plain").c_str(), 'R', handle), 0);
    // The buffer is larger than the file, so the count of 3 shows that a short read is a success
    // and not an error.
    char bytes[8];
    size_t got = 0;
    EXPECT_EQ(DosRead(handle, bytes, sizeof bytes, got), 0);
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(DosClose(handle), 0);

    // A FIFO without a writer would block a plain open for reading.
    EXPECT_NE(DosOpen((dir / "fifo").c_str(), 'r', handle), 0);
    // Nor is one opened for writing: with no reader a write would wait.
    EXPECT_NE(DosOpen((dir / "fifo").c_str(), 'a', handle), 0);
    EXPECT_NE(DosOpen((dir / "fifo").c_str(), 'w', handle), 0);
    EXPECT_EQ(DosOpen((dir / "sub").c_str(), 'r', handle), EISDIR);
    EXPECT_NE(DosOpen("/dev/null", 'r', handle), 0);
    EXPECT_EQ(DosOpen((dir / "missing").c_str(), 'r', handle), ENOENT);
}

TEST(DosOpen, AppendsAtTheEndAndCreatesExclusively)
{
    ScratchDirectory dir;
    WriteFile(dir / "log", "one\n");
    int handle = -1;
    ASSERT_EQ(DosOpen((dir / "log").c_str(), 'a', handle), 0);
    size_t put = 0;
    EXPECT_EQ(DosWrite(handle, "two\n", 4, put), 0);
    EXPECT_EQ(put, 4u);
    DosClose(handle);
    EXPECT_EQ(ReadFile(dir / "log"), "one\ntwo\n");
    // Opening for append does not create a file that is missing.
    EXPECT_EQ(DosOpen((dir / "absent").c_str(), 'a', handle), ENOENT);
    // A file without a write bit is not opened for writing, by root neither.
    chmod((dir / "log").c_str(), 0444);
    EXPECT_EQ(DosOpen((dir / "log").c_str(), 'a', handle), EACCES);
    EXPECT_EQ(DosOpen((dir / "log").c_str(), 'w', handle), EACCES);
    // The refused 'w' open must fail before it truncates, so both lines are still there.
    EXPECT_EQ(ReadFile(dir / "log"), "one\ntwo\n");
    chmod((dir / "log").c_str(), 0644);

    EXPECT_EQ(DosCreateExclusive((dir / "log").c_str(), 0600, handle), EEXIST);
    // The link leads to an existing file, and exclusive creation must refuse the link instead of
    // following it.
    symlink("log", (dir / "link").c_str());
    EXPECT_NE(DosCreateExclusive((dir / "link").c_str(), 0600, handle), 0);
    ASSERT_EQ(DosCreateExclusive((dir / "fresh").c_str(), 0751, handle), 0);
    DosClose(handle);
    struct stat info;
    stat((dir / "fresh").c_str(), &info);
    EXPECT_EQ(info.st_mode & 07777, 0751u); // the umask did not cut it
}

TEST(DosGetAttributes, ReadOnlyMeansNoWriteBitEvenForRoot)
{
    ScratchDirectory dir;
    WriteFile(dir / "locked", "x");
    chmod((dir / "locked").c_str(), 0444);
    WriteFile(dir / "open", "x");
    uint16_t attributes = 0;
    ASSERT_EQ(DosGetAttributes((dir / "locked").c_str(), attributes), 0);
    EXPECT_EQ(attributes & ReadOnlyAttribute, ReadOnlyAttribute);
    ASSERT_EQ(DosGetAttributes((dir / "open").c_str(), attributes), 0);
    EXPECT_EQ(attributes, 0);
    EXPECT_TRUE(DoesNotExist(DosGetAttributes((dir / "none").c_str(), attributes)));
    // Here a plain file stands where a directory is needed, which the system reports as ENOTDIR,
    // and that counts as not existing too.
    EXPECT_TRUE(DoesNotExist(DosGetAttributes((dir / "open/x").c_str(), attributes)));

    // Unlinking needs write permission on the directory, not on the file, so the refusal has to
    // come from DosDelete itself.
    EXPECT_EQ(DosDelete((dir / "locked").c_str()), EACCES);
    EXPECT_EQ(DosDelete((dir / "open").c_str()), 0);
    EXPECT_EQ(DosDelete((dir / "open").c_str()), ENOENT);
    EXPECT_EQ(ReadFile(dir / "locked"), "x");
}

TEST(CurrentDirectory, EndsWithSlash)
{
    ScratchDirectory dir;
    EXPECT_EQ(std::string(CurrentDirectory), dir.path() + "/");
    ASSERT_EQ(DosSetDirectory("/"), 0);
    RefreshCurrentDirectory();
    // The root already ends in its slash and must not become "//".
    EXPECT_STREQ(CurrentDirectory, "/");
}

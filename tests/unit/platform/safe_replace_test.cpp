/*
 * Plays the steps of a save on real files in a scratch directory: a path is resolved to the file
 * its links lead to, a new file is created beside that one, and the old or unsaved text is kept as
 * a backup or a rescue copy. The tests that create temporary files call MakeTempBaseName first,
 * since the expected names are built from TempBaseName. CreateReplacement and CreateRescueTemp
 * return 0 with an open handle that the test closes, or an errno value.
 */
#include "platform/dos_files.h"
#include "platform/safe_replace.h"
#include "scratch_directory.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(SaveTargetPath, FollowsLinksToTheFileTheyName)
{
    ScratchDirectory dir;
    mkdir((dir / "real").c_str(), 0755);
    WriteFile(dir / "real/file.txt", "x");
    symlink("real/file.txt", (dir / "relative").c_str());
    symlink((dir / "relative").c_str(), (dir / "absolute").c_str());
    // Read from real, ../real/./file.txt climbs to the scratch directory and comes back, so the
    // expected real/file.txt also shows that the dot parts are gone from the result.
    symlink("../real/./file.txt", (dir / "real/up").c_str());
    symlink("missing.txt", (dir / "dangling").c_str());
    symlink("loop", (dir / "loop").c_str());
    // ".." after a linked directory leads where the kernel goes, not where
    // the text seems to go: dl/.. is real.
    mkdir((dir / "real/d").c_str(), 0755);
    symlink("real/d", (dir / "dl").c_str());
    // dl leads to real/d, so this link is read from there and ../file.txt means real/file.txt.
    // Cutting dl/.. out of the text would give file.txt in the scratch directory instead.
    symlink("../file.txt", (dir / "real/d/up").c_str());

    const struct {
        std::string name;
        std::string target;
    } cases[] = {
        {dir / "real/file.txt", dir / "real/file.txt"}, {dir / "relative", dir / "real/file.txt"},
        {dir / "absolute", dir / "real/file.txt"},      {dir / "real/up", dir / "real/file.txt"},
        {dir / "dangling", dir / "missing.txt"},        {dir / "new.txt", dir / "new.txt"},
        {dir / "dl/up", dir / "real/file.txt"},
    };
    char target[PATH_MAX];
    int error = 0;
    for (const auto& c : cases) {
        // A dangling link and a name not yet in use must succeed too: the result is the path where
        // the file would be created.
        ASSERT_TRUE(SaveTargetPath(c.name.c_str(), target, sizeof target, error)) << c.name;
        EXPECT_EQ(target, c.target);
    }
    EXPECT_FALSE(SaveTargetPath((dir / "loop").c_str(), target, sizeof target, error));
    EXPECT_EQ(error, ELOOP);
}

TEST(CreateReplacement, MakesAFreshHiddenFileBesideTheTargetWithItsBits)
{
    ScratchDirectory dir;
    MakeTempBaseName();
    WriteFile(dir / "notes", "old");
    // The mode is set outright, so the umask cannot alter the bits compared below.
    chmod((dir / "notes").c_str(), 0640);
    char temp[PATH_MAX];
    int handle = -1;
    ASSERT_EQ(CreateReplacement((dir / "notes").c_str(), temp, sizeof temp, handle), 0);
    DosClose(handle);
    // Hidden, and named after the file and the run.
    EXPECT_EQ(std::string(temp), dir / ".notes" + TempBaseName + ".qqq");
    EXPECT_EQ(std::string(TempBaseName).substr(0, 7), ".tavlo-");
    struct stat info;
    stat(temp, &info);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // A file that has the name already is never touched: the next name is taken.
    char second[PATH_MAX];
    // The first temporary file still exists, so the same request has to move on to the suffix -1.
    ASSERT_EQ(CreateReplacement((dir / "notes").c_str(), second, sizeof second, handle), 0);
    DosClose(handle);
    EXPECT_EQ(std::string(second), std::string(temp) + "-1");
    EXPECT_EQ(ReadFile(dir / "notes"), "old");
}

TEST(CreateReplacement, FailsWhereTheDirectoryRefusesNewFiles)
{
    ScratchDirectory dir;
    MakeTempBaseName();
    mkdir((dir / "shut").c_str(), 0755);
    WriteFile(dir / "shut/file", "old");
    // Everyone may write the file itself, so the refusal has to come from its directory, which is
    // 0755.
    chmod((dir / "shut/file").c_str(), 0666);
    chmod(dir.path().c_str(), 0755);
    char temp[PATH_MAX];
    int handle = -1;
    OrdinaryUser user;
    EXPECT_EQ(CreateReplacement((dir / "shut/file").c_str(), temp, sizeof temp, handle), EACCES);
}

TEST(MakeBackup, HoldsTheTextOfTheMomentAndSurvivesTheRename)
{
    ScratchDirectory dir;
    WriteFile(dir / "main.c", "first");
    ASSERT_TRUE(MakeBackup((dir / "main.c").c_str(), (dir / "main.bak").c_str(), false));
    WriteFile(dir / "new", "second");
    // The name main.c passes to another inode here; a backup that shared the old inode would still
    // read "first".
    rename((dir / "new").c_str(), (dir / "main.c").c_str());
    EXPECT_EQ(ReadFile(dir / "main.bak"), "first");
    ASSERT_TRUE(MakeBackup((dir / "main.c").c_str(), (dir / "main.bak").c_str(), false));
    EXPECT_EQ(ReadFile(dir / "main.bak"), "second");

    // A file whose backup name is its own name gets no backup and is kept.
    WriteFile(dir / "notes.bak", "mine");
    // Making room for the backup would delete the file itself here, so equal names have to be
    // refused.
    EXPECT_FALSE(MakeBackup((dir / "notes.bak").c_str(), (dir / "notes.bak").c_str(), false));
    EXPECT_EQ(ReadFile(dir / "notes.bak"), "mine");
}

TEST(MakeBackup, ACopyStaysTheOldTextWhenTheFileIsWrittenInPlace)
{
    ScratchDirectory dir;
    WriteFile(dir / "main.c", "first");
    // With true the backup needs an inode of its own: the write below changes main.c in place and
    // would show through a shared one.
    ASSERT_TRUE(MakeBackup((dir / "main.c").c_str(), (dir / "main.bak").c_str(), true));
    int handle = -1;
    ASSERT_EQ(OpenForOverwrite((dir / "main.c").c_str(), handle), 0);
    size_t written = 0;
    DosWrite(handle, "2nd", 3, written);
    // Three bytes written over "first" leave "2ndst"; cutting at position 3 drops the old tail.
    EXPECT_EQ(CutAtPosition(handle), 0);
    DosClose(handle);
    EXPECT_EQ(ReadFile(dir / "main.c"), "2nd");
    EXPECT_EQ(ReadFile(dir / "main.bak"), "first");
}

TEST(CreateReplacement, RefusesWhereARenameWouldNotKeepTheFileWhatItIs)
{
    ScratchDirectory dir;
    MakeTempBaseName();
    WriteFile(dir / "linked", "old");
    // With two names on one inode, a rename over linked would leave other-name behind with the old
    // text.
    link((dir / "linked").c_str(), (dir / "other-name").c_str());
    char temp[PATH_MAX];
    int handle = -1;
    EXPECT_EQ(CreateReplacement((dir / "linked").c_str(), temp, sizeof temp, handle), EMLINK);
    // Someone else's file that this user may write: the new file would be
    // this user's.
    chmod(dir.path().c_str(), 0777);
    WriteFile(dir / "theirs", "old");
    ASSERT_EQ(chown((dir / "theirs").c_str(), 12345, getegid()), 0);
    chmod((dir / "theirs").c_str(), 0666);
    {
        OrdinaryUser user;
        EXPECT_EQ(CreateReplacement((dir / "theirs").c_str(), temp, sizeof temp, handle), EPERM);
    }
    // The refused attempt must not leave a temporary file behind.
    EXPECT_EQ(ReadFile(TempFileOf(dir / "theirs")), "<missing>");
}

TEST(PlaceRescueFile, NamesTheCompleteCopyNeverOverAnExistingFile)
{
    ScratchDirectory dir;
    MakeTempBaseName();
    WriteFile(dir / "a.txt.save", "mine");
    WriteFile(dir / "a.txt.save.1", "mine too");
    char temp[PATH_MAX];
    char path[PATH_MAX];
    int handle = -1;
    ASSERT_EQ(CreateRescueTemp((dir / "a.txt").c_str(), temp, sizeof temp, handle), 0);
    size_t written = 0;
    DosWrite(handle, "kept", 4, written);
    DosClose(handle);
    EXPECT_EQ(std::string(temp), TempFileOf(dir / "a.txt"));
    // Until it is placed, the copy bears no rescue name.
    EXPECT_EQ(ReadFile(dir / "a.txt.save.2"), "<missing>");
    // Both .save and .save.1 are taken, so the copy gets number 2, and the temporary name is gone
    // afterwards.
    ASSERT_EQ(PlaceRescueFile(temp, (dir / "a.txt").c_str(), path, sizeof path), 0);
    EXPECT_EQ(std::string(path), dir / "a.txt.save.2");
    EXPECT_EQ(ReadFile(dir / "a.txt.save.2"), "kept");
    EXPECT_EQ(ReadFile(temp), "<missing>");
    EXPECT_EQ(ReadFile(dir / "a.txt.save"), "mine");
    EXPECT_EQ(ReadFile(dir / "a.txt.save.1"), "mine too");
    // Nothing stands in the way for b, so its rescue name carries no number.
    ASSERT_EQ(CreateRescueTemp((dir / "b").c_str(), temp, sizeof temp, handle), 0);
    DosClose(handle);
    ASSERT_EQ(PlaceRescueFile(temp, (dir / "b").c_str(), path, sizeof path), 0);
    EXPECT_EQ(std::string(path), dir / "b.save");
}

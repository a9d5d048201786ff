/*
 * Checks how temporary names are built from the file's name, the run's base name and an attempt
 * number, and which leftovers a later run may delete. The sweep is judged by a table of files that
 * differ in name, age, owner and whether the process numbered in the name still runs. An ended
 * process or an old file is enough for removal, provided that the name matches and the user owns
 * the file.
 */
#include "platform/temp_names.h"
#include "scratch_directory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes `name` look written an hour before this run began.
void MakeOld(const std::string& name)
{
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // The two entries are the access and the modification time, both an hour back.
    utimensat(AT_FDCWD, name.c_str(), times, 0);
}

// The number of a process that has ended.
std::string EndedProcess()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    // Until it is waited for, an ended child stays a zombie and its number still counts as in use.
    waitpid(child, nullptr, 0);
    return std::to_string(child);
}

} // namespace

TEST(TempNameFor, NamesTheFileAndTheRunAndFitsADirectoryEntry)
{
    MakeTempBaseName();
    char name[PATH_MAX];
    ASSERT_TRUE(TempNameFor("/d/notes.txt", 0, name, sizeof name));
    EXPECT_EQ(std::string(name), "/d/.notes.txt" + std::string(TempBaseName) + ".qqq");
    ASSERT_TRUE(TempNameFor("notes", 2, name, sizeof name));
    EXPECT_EQ(std::string(name), ".notes" + std::string(TempBaseName) + ".qqq-2");
    // 255 bytes is the usual limit for one directory entry, so the leading dot and the suffix fit
    // only if the file's own name is shortened.
    const std::string longName(255, 'n');
    ASSERT_TRUE(TempNameFor(("/d/" + longName).c_str(), 0, name, sizeof name));
    // Subtracting 3 takes off "/d/", leaving the length of the entry alone.
    EXPECT_LE(std::string(name).size() - 3, 255u);
    EXPECT_EQ(std::string(name).substr(0, 5), "/d/.n");
    // "/d/.notes" takes 9 characters already, so the base name cannot fit in 12 and the call must
    // fail rather than cut it.
    EXPECT_FALSE(TempNameFor("/d/notes", 0, name, 12));
}

TEST(RemoveStaleTempFiles, DeletesOnlyThoseOfEndedRunsOfThisFileOwnedByTheUser)
{
    ScratchDirectory dir;
    MakeTempBaseName();
    // A run still going: the process that started the tests.
    const std::string living = std::to_string(getppid());
    const std::string ended = EndedProcess();
    const struct {
        std::string name;
        bool old;
        bool foreign;
        bool removed;
    } cases[] = {
        {".notes.tavlo-1234599-" + living + ".qqq", true, false, true},
        {".notes.tavlo-1234599-" + living + ".qqq-3", true, false, true},
        {".notes.tavlo-1234599-" + living + ".qqq-4", false, false, false}, // being written
        {".notes.tavlo-1234599-" + ended + ".qqq", false, false, true},     // its run was killed
        {".notes.tavlo-1234599-" + ended + ".qqq-1", true, true, false},    // someone else's
        {".notes.txt.tavlo-1234599-" + ended + ".qqq", true, false, false}, // another file's
        {".notes.tavlo-x.qqq", true, false, false},
        {".notes.tavlo-1234599-" + ended + ".qqq.keep", true, false, false},
        {"notes.tavlo-1234599-" + ended + ".qqq", true, false, false},
    };
    // Only root can give a file to someone else.
    const bool root = geteuid() == 0;
    for (const auto& c : cases) {
        if (c.foreign && !root)
            continue;
        // Writing comes before MakeOld, since a write would set the modification time back to now.
        WriteFile(dir / c.name, "left");
        if (c.old)
            MakeOld(dir / c.name);
        if (c.foreign) {
            ASSERT_EQ(chown((dir / c.name).c_str(), 12345, 12345), 0);
        }
    }
    // This run's own temporary file is never stale.
    WriteFile(TempFileOf(dir / "notes"), "mine");
    // Made old so that its age alone would condemn it.
    MakeOld(TempFileOf(dir / "notes"));

    RemoveStaleTempFiles((dir / "notes").c_str());

    for (const auto& c : cases) {
        // Rows skipped above were never written and would read as "<missing>".
        if (!c.foreign || root) {
            EXPECT_EQ(ReadFile(dir / c.name), c.removed ? "<missing>" : "left") << c.name;
        }
    }
    EXPECT_EQ(ReadFile(TempFileOf(dir / "notes")), "mine");
}

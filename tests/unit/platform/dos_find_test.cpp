/*
 * Checks directory searches against a scratch directory, and the name matching on its own. A
 * search starts with DosFindFirst and goes on with DosFindNext, which takes no arguments, so the
 * position lives behind the two calls and a null name ends the loop. The mask decides whether
 * directories are listed beside plain files.
 */
#include "platform/dos_files.h"
#include "platform/dos_find.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Runs one search to its end and copies each name into a string, so that the list does not depend
// on the pointers the search returned.
std::vector<std::string> FindAll(const std::string& pattern, uint16_t mask)
{
    std::vector<std::string> names;
    for (const char* name = DosFindFirst(pattern.c_str(), mask); name; name = DosFindNext())
        names.push_back(name);
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(DosFind, FindsMatchesInNameOrderAndHidesDotFiles)
{
    ScratchDirectory dir;
    for (const char* name : {"b.txt", "a.c", "README", ".hidden", "[1].txt"})
        WriteFile(dir / name, "x");
    mkdir((dir / "sub").c_str(), 0755);
    mkdir((dir / "x.c").c_str(), 0755);
    mkfifo((dir / "pipe.c").c_str(), 0644);

    // The order is by byte value: 'R' is 0x52, '[' is 0x5B and 'a' is 0x61, so upper case comes
    // before the bracket and lower case after it.
    EXPECT_EQ(FindAll(dir / "*", FindFiles), (Names{"README", "[1].txt", "a.c", "b.txt"}));
    EXPECT_EQ(FindAll(dir / "*.*", FindFiles), (Names{"README", "[1].txt", "a.c", "b.txt"}));
    EXPECT_EQ(FindAll(dir / "*.c", FindFiles), (Names{"a.c"}));
    EXPECT_EQ(FindAll(dir / "*.c", FindFilesAndDirectories), (Names{"a.c", "x.c"}));
    EXPECT_EQ(FindAll(dir / "*", FindFilesAndDirectories),
              (Names{"..", "README", "[1].txt", "a.c", "b.txt", "sub", "x.c"}));
    EXPECT_EQ(FindAll(dir / ".*", FindFiles), (Names{".hidden"}));
    EXPECT_EQ(FindAll(dir / "?.txt", FindFiles), (Names{"b.txt"}));
    // Brackets are plain characters here; as a shell class, "[1]*" would look for names that begin
    // with 1.
    EXPECT_EQ(FindAll(dir / "[1]*", FindFiles), (Names{"[1].txt"}));
    EXPECT_EQ(FindAll(dir / "[1].txt", FindFiles), (Names{"[1].txt"}));
    EXPECT_EQ(FindAll(dir / "a.c", FindFiles), (Names{"a.c"}));
    EXPECT_EQ(FindAll(dir / "sub", FindFiles), (Names{}));
    EXPECT_EQ(FindAll(dir / "pipe.c", FindFilesAndDirectories), (Names{}));
    EXPECT_EQ(FindAll(dir / "nothing/*", FindFiles), (Names{}));
    // The root has no parent to offer. The root must hold at least one visible entry, because
    // front() needs a list that is not empty.
    EXPECT_EQ(FindAll("/*", FindFilesAndDirectories).front() == "..", false);
}

TEST(DosFind, ReportsTheAttributesOfTheLastEntry)
{
    ScratchDirectory dir;
    WriteFile(dir / "a", "x");
    mkdir((dir / "b").c_str(), 0755);
    EXPECT_STREQ(DosFindFirst((dir / "*").c_str(), FindFilesAndDirectories), "..");
    EXPECT_STREQ(DosFindNext(), "a");
    // The attributes belong to the entry returned last, so they are read before the search moves
    // on.
    EXPECT_EQ(DosFoundAttributes() & DirectoryAttribute, 0);
    EXPECT_STREQ(DosFindNext(), "b");
    EXPECT_NE(DosFoundAttributes() & DirectoryAttribute, 0);
    EXPECT_EQ(DosFindNext(), nullptr);
}

TEST(NameMatchesPattern, StarDotStarTakesNamesWithoutExtension)
{
    EXPECT_TRUE(NameMatchesPattern("*.*", "README"));
    EXPECT_TRUE(NameMatchesPattern("ab*.*", "abc"));
    EXPECT_TRUE(NameMatchesPattern("ab*", "ab.txt"));
    EXPECT_TRUE(NameMatchesPattern("ab*", "ab"));
    EXPECT_FALSE(NameMatchesPattern("ab*", "xab"));
    EXPECT_FALSE(NameMatchesPattern("*.c", "main"));
    // A leading dot has to be written in the pattern, as ".*" does for ".hidden" above.
    EXPECT_FALSE(NameMatchesPattern("*", ".profile"));
}

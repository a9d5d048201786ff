/*
 * Checks the path helpers from the small string functions up to ResolvePath, which turns a typed
 * name into a full pattern, its directory and an error code. The string helpers are tried on local
 * buffers, some of which they change in place. The ResolvePath tests work on a real scratch tree
 * and depend on the process's current directory and the HOME variable, so these are set before the
 * table is run.
 */
#include "platform/path_utils.h"
#include "scratch_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

TEST(NormalizePath, RemovesDotStepsAndDoubledSlashes)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"/a/./b", "/a/b"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/..", "/a"},
        {"/..", "/"},
        {"/a/../..", "/"},
        {"/a/b/../../..", "/"},
        {"/a/.../b", "/a/.../b"},
        {"/a/..b/c.", "/a/..b/c."},
        {"//a//b", "/a/b"},
        {"/a/b/", "/a/b/"},
        {"/a/.", "/a"},
        {"/", "/"},
        {"./x", "x"},
        {"a/../../b", "../b"},
    };
    for (const auto& c : cases) {
        char path[64];
        // NormalizePath rewrites its argument, so each case gets a writable copy. It returns the
        // new length. Steps above the root are dropped, while a relative path keeps them:
        // "a/../../b" becomes "../b".
        std::strcpy(path, c.in);
        EXPECT_EQ(NormalizePath(path), std::strlen(c.out)) << c.in;
        EXPECT_STREQ(path, c.out) << c.in;
    }
}

TEST(PathParts, ExtensionsAndDirectories)
{
    // The position is just past the last dot of the file name: in "/x/main.c" the dot is at index
    // 7 and the result is 8. Zero means no extension, as for a dot in a directory name or at the
    // start of the file name.
    EXPECT_EQ(ExtensionPosition("/x/main.c"), 8u);
    EXPECT_EQ(ExtensionPosition("/x/a.tar.gz"), 9u);
    EXPECT_EQ(ExtensionPosition("/a.b/readme"), 0u);
    EXPECT_EQ(ExtensionPosition("/x/.bashrc"), 0u);

    char out[32];
    const struct {
        const char* path;
        const char* result;
    } cases[] = {
        {"/x/main.c", "/x/main.bak"},   {"/x/main.h", "/x/main.bak"},
        {"/x/README", "/x/README.bak"}, {"/x/.bashrc", "/x/.bashrc.bak"},
        {"/a.d/file", "/a.d/file.bak"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(ReplaceExtension(c.path, ".bak", out, sizeof out));
        EXPECT_STREQ(out, c.result);
    }
    // "/x/README.bak" has 13 characters and needs 14 bytes with its terminator. When the room is
    // short the output is left empty, not cut off.
    EXPECT_FALSE(ReplaceExtension("/x/README", ".bak", out, 13));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(ReplaceExtension("/x/README", ".bak", out, 14));

    char path[] = "/a/b/c.txt";
    DirectoryPart(path);
    EXPECT_STREQ(path, "/a/b/");
    char bare[] = "c.txt";
    DirectoryPart(bare);
    EXPECT_STREQ(bare, "");

    char mixed[] = "Make/ABC.Txt";
    LowerCase(mixed);
    EXPECT_STREQ(mixed, "make/abc.txt");
    EXPECT_TRUE(HasWildcard("a?c"));
    EXPECT_TRUE(HasWildcard("*.c"));
    EXPECT_FALSE(HasWildcard("a[1].c"));
}

TEST(NextWord, SplitsAtBlanksAndTabs)
{
    // NextWord moves position forward by reference, so repeated calls walk through the text. Once
    // only blanks remain it returns null, and does so again on a further call.
    char text[] = "  readme.txt \tnotes  ";
    char* position = text;
    EXPECT_STREQ(NextWord(position), "readme.txt");
    EXPECT_STREQ(NextWord(position), "notes");
    EXPECT_EQ(NextWord(position), nullptr);
    EXPECT_EQ(NextWord(position), nullptr);
}

TEST(ResolvePath, TurnsTypedNamesIntoFullPaths)
{
    ScratchDirectory root;
    mkdir((root / "work").c_str(), 0755);
    mkdir((root / "work/sub").c_str(), 0755);
    mkdir((root / "home").c_str(), 0755);
    WriteFile(root / "work/a.txt", "x");
    chdir((root / "work").c_str());
    // The plain chdir above changes only the process's directory, so the stored CurrentDirectory
    // has to be refreshed after it.
    RefreshCurrentDirectory();
    setenv("HOME", (root / "home").c_str(), 1);

    const std::string work = root / "work/";
    const std::string longName(200, 'n');
    const struct {
        const char* typed;
        bool atPrompt;
        std::string pattern;
        std::string directory;
        int error;
    } cases[] = {
        {"a.txt", false, work + "a.txt", work, 0},
        {"./a.txt", false, work + "a.txt", work, 0},
        {"../work/sub/../a.txt", false, work + "a.txt", work, 0},
        {"new.txt", false, work + "new.txt", work, ENOENT},
        {"Sub Dir/Notes.TXT", false, work + "Sub Dir/Notes.TXT", work + "Sub Dir/", ENOENT},
        {"a.txt/b", false, work + "a.txt/b", work + "a.txt/", ENOTDIR},
        {"sub", false, work + "sub/*", work + "sub/", 0},
        {"sub/", false, work + "sub/*", work + "sub/", 0},
        {"", false, work + "*", work, 0},
        {".", false, work + "*", work, 0},
        {"..", false, root / "*", root.path() + "/", 0},
        {"/", false, "/*", "/", 0},
        {"/..", false, "/*", "/", 0},
        {"ab*", false, work + "ab*", work, ENOENT},
        {"*.c", false, work + "*.c", work, ENOENT},
        {"~/x.c", true, root / "home/x.c", root / "home/", ENOENT},
        {"~", true, root / "home/*", root / "home/", 0},
        {"~/x.c", false, work + "~/x.c", work + "~/", ENOENT},
        {longName.c_str(), false, work + longName, work, ENOENT},
    };
    for (const auto& c : cases) {
        ResolvedPath result;
        // A name that does not exist still resolves: the call returns true and leaves ENOENT or
        // ENOTDIR in the error field. A directory gets "*" appended, and "~" means HOME only when
        // atPrompt is true.
        EXPECT_TRUE(ResolvePath(c.typed, result, c.atPrompt)) << c.typed;
        EXPECT_EQ(result.pattern, c.pattern) << c.typed;
        EXPECT_EQ(result.directory, c.directory) << c.typed;
        EXPECT_EQ(result.error, c.error) << c.typed;
    }
}

TEST(ResolvePath, FailsOnTooLongAndUnreadablePaths)
{
    ScratchDirectory root;
    ResolvedPath result;
    // PATH_MAX counts the terminator, so a name of that many characters is already too long.
    const std::string tooLong(PATH_MAX, 'x');
    EXPECT_FALSE(ResolvePath(tooLong.c_str(), result, false));
    EXPECT_EQ(result.error, ENAMETOOLONG);

    if (RunningAsRoot())
        return; // root reads every directory
    mkdir((root / "locked").c_str(), 0755);
    WriteFile(root / "locked/f", "x");
    // Without search permission on the directory even looking up the file fails, and here
    // ResolvePath returns false.
    chmod((root / "locked").c_str(), 0);
    EXPECT_FALSE(ResolvePath("locked/f", result, false));
    EXPECT_EQ(result.error, EACCES);
}

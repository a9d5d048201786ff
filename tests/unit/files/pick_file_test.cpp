/*
 * Drives the file picker over a real scratch directory with scripted keys. Pick queues the keys
 * and then calls PickFile, which leaves the chosen path in `result`, and ShownItem cuts an item
 * out of the last screen row the backend recorded. The checks also read the globals FileListBox,
 * CurrentDirectory and LastListSpec. LastListSpec lasts from one call to the next, and listing the
 * same pattern again starts after the last choice, so a test that needs a fixed start clears it,
 * changes the pattern or presses Home.
 */
#include "files/pick_file.h"
#include "scratch_directory.h"
#include "screen_fixture.h"
#include "text/line_pool.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

class PickFileTest : public ScreenFixture {
  protected:
    ScratchDirectory dir;
    char result[PATH_MAX] = {};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // sub (holding x.txt), an empty directory, three files, a hidden one.
        std::filesystem::create_directory(dir / "sub");
        std::filesystem::create_directory(dir / "empty");
        WriteFile(dir / "sub/x.txt", "x\n");
        for (const char* name : {"a.c", "readme", "b.txt", ".hidden"})
            WriteFile(dir / name, "text\n");
    }

    std::string Pattern(const std::string& tail) const { return dir.path() + "/" + tail; }

    int Pick(const std::string& pattern, const std::string& keys)
    {
        // The keys must be queued first, because PickFile reads them while it runs and returns
        // only when the list is left.
        Keys(keys);
        return PickFile(pattern.c_str(), result);
    }

    // The item on the watched row when the last key was read: what lies
    // between the box's sides, without the blank in front and the padding.
    std::string ShownItem()
    {
        // At least one key must have been read before this, or there is no last row to take.
        const std::string& row = backend.seen.back();
        size_t left = row.find('\xB3', 1); // past the screen frame
        size_t right = row.find('\xB3', left + 1);
        // With the sides at columns 10 and 30, this takes 18 characters from column 12: the side
        // and the blank after it are skipped, and the right side is left out.
        std::string text = row.substr(left + 2, right - left - 2);
        // For a row of blanks find_last_not_of gives npos, which plus one is 0, so the result is
        // an empty string.
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

TEST_F(PickFileTest, ParentThenDirectoriesThenFilesAndNoHiddenOnes)
{
    const char* expected[] = {"/..", "/empty", "/sub", "a.c", "b.txt", "readme"};
    for (int row = 1; row <= 6; ++row) {
        // Item 1 stands on screen row 2, so item 6 is watched on row 7.
        backend.watchedRow = 1 + row;
        // The same pattern is listed six times; without this the list could start further down
        // than item 1.
        LastListSpec[0] = '\0';
        EXPECT_EQ(Pick(Pattern("*"), "<Esc>"), 0);
        EXPECT_EQ(ShownItem(), expected[row - 1]) << row;
    }
    EXPECT_EQ(FileListBox.count, 6);
    EXPECT_STREQ(result, "");
}

TEST_F(PickFileTest, ChoosingAFileGivesItsFullPath)
{
    EXPECT_EQ(Pick(Pattern("*"), "<End><Enter>"), 1);
    EXPECT_EQ(result, dir / "readme");
    // Home comes first because this second listing of the pattern does not start at the top.
    EXPECT_EQ(Pick(Pattern("*"), "<Home>a<Enter>"), 1); // first letter: a.c
    EXPECT_EQ(result, dir / "a.c");
}

TEST_F(PickFileTest, IntoASubdirectoryAndBackUp)
{
    // Down twice is /sub; in it, the parent and x.txt.
    EXPECT_EQ(Pick(Pattern("*"), "<Down><Down><Enter><Down><Enter>"), 1);
    EXPECT_EQ(result, dir / "sub/x.txt");
    EXPECT_STREQ(CurrentDirectory, (dir / "sub/").c_str());
    EXPECT_STREQ(LastListSpec, (dir / "sub/*").c_str());

    // The parent item leads back up; the list is then left without a choice.
    EXPECT_EQ(Pick(Pattern("sub/*"), "<Home><Enter><Esc>"), 0);
    // The buffer still held the path of x.txt from the first pick, so this shows that leaving
    // without a choice empties it.
    EXPECT_STREQ(result, "");
    EXPECT_STREQ(LastListSpec, (dir.path() + "/*").c_str());
    EXPECT_STREQ(CurrentDirectory, (dir.path() + "/").c_str());
}

TEST_F(PickFileTest, EmptyDirectoryListsOnlyItsParent)
{
    backend.watchedRow = 3;
    EXPECT_EQ(Pick(Pattern("empty/*"), "<Down><Esc>"), 0);
    EXPECT_EQ(FileListBox.count, 1);
    // Items count from 1, and Down on the only item stays there.
    EXPECT_EQ(FileListBox.selected, 1);
}

TEST_F(PickFileTest, PatternMatchingNothingSaysFileNotFound)
{
    backend.watchedRow = 2;
    EXPECT_EQ(Pick(Pattern("*.xyz"), "<Enter><Esc>"), 0);
    EXPECT_TRUE(backend.keys.empty()); // Enter was swallowed by the error box
    EXPECT_NE(backend.seen.back().find("File not found."), std::string::npos);
    EXPECT_STREQ(result, "");
}

TEST_F(PickFileTest, PatternShowsOnlyTheDirectoriesItMatches)
{
    std::filesystem::create_directory(dir / "lib.c");
    EXPECT_EQ(Pick(Pattern("*.c"), "<Esc>"), 0);
    EXPECT_EQ(FileListBox.count, 2); // /lib.c and a.c: no parent, no sub
    // Enter alone gives a.c, the second item, so this second listing does not begin at /lib.c,
    // although the first one ended with Esc.
    EXPECT_EQ(Pick(Pattern("*.c"), "<Enter>"), 1);
    EXPECT_EQ(result, dir / "a.c");
}

TEST_F(PickFileTest, SamePatternAgainStartsAfterTheLastChoice)
{
    // Three steps down from item 1 reach item 4, a.c; the next listing then starts at item 5,
    // b.txt.
    EXPECT_EQ(Pick(Pattern("*"), "<Down><Down><Down><Enter>"), 1); // a.c
    EXPECT_EQ(Pick(Pattern("*"), "<Enter>"), 1);
    EXPECT_EQ(result, dir / "b.txt");
    EXPECT_EQ(Pick(Pattern("*.c"), "<Enter>"), 1); // another pattern: item 1
    EXPECT_EQ(result, dir / "a.c");
}

TEST_F(PickFileTest, LongNameIsShownCutAndOpenedWhole)
{
    std::string longName(100, 'n');
    longName += ".txt";
    WriteFile(dir / longName, "");
    // The long name sorts in as item 6, which is row 7.
    backend.watchedRow = 7;
    EXPECT_EQ(Pick(Pattern("*"), "n<Esc>"), 0); // after b.txt, before readme
    EXPECT_EQ(FileListBox.itemLength, ScreenColumns - 14);
    // The cut text is all n only while the width is at most 100, the number of n before the
    // extension.
    EXPECT_EQ(ShownItem(), std::string(size_t(ScreenColumns - 14), 'n'));
    EXPECT_EQ(Pick(Pattern("*"), "<Home>n<Enter>"), 1);
    EXPECT_EQ(result, dir / longName);
}

TEST_F(PickFileTest, NoMemoryForTheListShowsNothing)
{
    // The free size is counted in units of 16 bytes. All but 1024 bytes are taken, which leaves
    // too little for the list.
    size_t all = PoolLargestFree() * 16;
    PoolAddr hog = PoolAlloc(all - 1024);
    ASSERT_NE(hog, NullAddr);
    Keys("<Enter>");
    EXPECT_EQ(PickFile(Pattern("*").c_str(), result), 0);
    // The Enter still waiting in the queue proves that the picker gave up before it showed a list
    // to choose from.
    EXPECT_EQ(backend.keys.size(), 1u); // no key was read
    PoolFree(hog, all - 1024);
}

TEST_F(PickFileTest, ResolveFileAnswerTellsExistingNewAndUnchosen)
{
    struct Case {
        const char* typed;
        const char* keys;
        FileAnswer answer;
        std::string path;
    };
    // A plain name is resolved without a list, whether it exists or not. A directory, an empty
    // answer and a wildcard open the list, so only those cases have keys.
    const Case cases[] = {
        {"readme", "", ExistingFile, dir / "readme"},
        {"sub/../b.txt", "", ExistingFile, dir / "b.txt"},
        {"new.txt", "", NoSuchFile, dir / "new.txt"},
        {"sub", "<End><Enter>", ExistingFile, dir / "sub/x.txt"},
        {"", "<Esc>", NoChoice, ""},
        {"*.c", "<Enter>", ExistingFile, dir / "a.c"},
        {"nowhere/x", "", NoSuchFile, dir / "nowhere/x"},
    };
    for (const Case& c : cases) {
        // The typed names are relative, and a pick inside `sub` moves the current directory, so
        // each case starts again from the scratch directory.
        std::filesystem::current_path(dir.path());
        RefreshCurrentDirectory();
        LastListSpec[0] = '\0';
        // The buffer carries the typed text in and the full path out, so it needs room for the
        // longest path and not just for the text.
        char answer[PATH_MAX];
        std::strcpy(answer, c.typed);
        Keys(c.keys);
        EXPECT_EQ(ResolveFileAnswer(answer), c.answer) << c.typed;
        EXPECT_EQ(std::string(answer), c.path) << c.typed;
        EXPECT_TRUE(backend.keys.empty()) << c.typed;
    }
}

} // namespace

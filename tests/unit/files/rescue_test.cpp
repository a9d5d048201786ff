/*
 * Leaves edits unsaved in open files, calls RescueModifiedBuffers directly and checks which files
 * it made and what it told on standard error. The text of a changed file goes to a new `.save`
 * file beside it, or to the home directory if that place refuses, while text from standard input
 * goes to the current directory. ChangeLine leaves its edit in CurrentLine until CommitLine stores
 * it, so both stored and pending text are tried.
 */
#include "file_fixture.h"
#include "files/rescue.h"
#include "platform/backend.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text_test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class Rescue : public FileFixture {
  protected:
    void ChangeLine(int32_t line, const std::string& text)
    {
        MoveToLine(line);
        // Emptied after the move, so that the typed text replaces the line instead of joining its
        // old text.
        CurrentLine.length = 0;
        CurrentBuffer.cursorCol = 1;
        text_test::Type(text);
    }
};

} // namespace

TEST_F(Rescue, IsWhatTheTerminalSignalsRun)
{
    // Only the hook is compared here; no signal is raised, and the other tests call the function
    // themselves.
    EXPECT_EQ(SaveBeforeForcedExit, &RescueModifiedBuffers);
}

TEST_F(Rescue, ModifiedFilesGoToNewSaveFilesBesideThem)
{
    WriteFile(dir / "a.txt", "one\r\ntwo\r\n");
    WriteFile(dir / "b.txt", "kept\n");
    WriteFile(dir / "c.txt", "three\n");
    // The first choice of name is taken, so the rescue has to go on to `a.txt.save.1` and leave
    // this one as it is.
    WriteFile(dir / "a.txt.save", "an older rescue");
    ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt"}), 0);
    ChangeLine(1, "first");
    // Stores the edit in a.txt before c.txt becomes current, since CurrentLine holds one line at a
    // time.
    ASSERT_TRUE(CommitLine());
    FindBuffer((dir / "c.txt").c_str());
    PrepareCurrentFile();
    // An edit still only in the CurrentLine is kept too.
    ChangeLine(1, "edited");

    testing::internal::CaptureStderr();
    RescueModifiedBuffers();
    const std::string told = testing::internal::GetCapturedStderr();

    EXPECT_EQ(ReadFile(dir / "a.txt.save.1"), "first\r\ntwo\r\n");
    EXPECT_EQ(ReadFile(dir / "a.txt.save"), "an older rescue");
    EXPECT_EQ(ReadFile(dir / "a.txt"), "one\r\ntwo\r\n");
    EXPECT_EQ(ReadFile(dir / "c.txt.save"), "edited\n");
    // b.txt is open but unchanged, so no file is made for it.
    EXPECT_EQ(ReadFile(dir / "b.txt.save"), "<missing>");
    EXPECT_NE(told.find(dir / "a.txt.save.1"), std::string::npos) << told;
    EXPECT_NE(told.find(dir / "c.txt.save"), std::string::npos) << told;
}

TEST_F(Rescue, UnderUtf8ACursorLineOfMoreBytesThanALineHoldsIsKeptWhole)
{
    Settings.Encoding = EncodingUtf8;
    // 100 letters of ten accents each: 2100 bytes, which a stored line
    // cannot hold, in the CurrentLine of a command the signal stopped.
    std::string accented;
    for (int i = 0; i < 100; ++i) {
        accented += "e";
        for (int mark = 0; mark < 10; ++mark)
            accented += "\xCC\x81";
    }
    WriteFile(dir / "a.txt", "x\n");
    ASSERT_EQ(Open({"a.txt"}), 0);
    MoveToLine(1);
    // Column 2 is just after the `x`, so the accented text follows it.
    CurrentBuffer.cursorCol = 2;
    InsChars(reinterpret_cast<const uint8_t*>(accented.data()), int(accented.size()));
    testing::internal::CaptureStderr();
    RescueModifiedBuffers();
    testing::internal::GetCapturedStderr();
    // The rescued line is 2101 bytes and its line end: nothing is cut to the length of a stored
    // line.
    EXPECT_EQ(ReadFile(dir / "a.txt.save"), "x" + accented + "\n");
}

TEST_F(Rescue, ARefusingDirectorySendsTheTextHome)
{
    mkdir((dir / "shut").c_str(), 0755);
    mkdir((dir / "home").c_str(), 0755);
    // The umask can take bits from the mode given to mkdir but not from chmod, so the other user
    // can surely write here.
    chmod((dir / "home").c_str(), 0777);
    WriteFile(dir / "shut/notes", "old\n");
    // The other user must be able to pass through this directory to reach `home`, but may not
    // write in it or in `shut`.
    chmod(dir.path().c_str(), 0755);
    ASSERT_EQ(Open({"shut/notes"}), 0);
    ChangeLine(1, "new");
    const char* previousHome = std::getenv("HOME");
    // Copied at once, because the setenv below may make the pointer from getenv invalid.
    const std::string savedHome = previousHome ? previousHome : "";
    setenv("HOME", (dir / "home").c_str(), 1);
    testing::internal::CaptureStderr();
    {
        // The block ends right after the rescue, so that only the rescue runs under this user.
        OrdinaryUser user;
        RescueModifiedBuffers();
    }
    const std::string told = testing::internal::GetCapturedStderr();
    setenv("HOME", savedHome.c_str(), 1);
    EXPECT_EQ(ReadFile(dir / "home/notes.save"), "new\n");
    EXPECT_NE(told.find(dir / "home/notes.save"), std::string::npos) << told;
}

TEST_F(Rescue, TextFromStandardInputIsKeptInTheCurrentDirectory)
{
    // Nothing is typed: piped text counts as unsaved from the start, as no file holds it.
    LoadCommandLine({{"piped\n", false, true}});
    testing::internal::CaptureStderr();
    RescueModifiedBuffers();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadFile(dir / "stdin.save"), "piped\n");
    EXPECT_EQ(told, "tavlo: unsaved text of standard input kept in " + (dir / "stdin.save") + "\n");
}

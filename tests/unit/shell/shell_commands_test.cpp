// Leaving the editor for a shell or one command line, and coming back.

#include "input/macro_playback.h"
#include "scratch_directory.h"
#include "screen_fixture.h"
#include "shell/shell_commands.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ShellCommandsTest : public ScreenFixture {
  protected:
    ScratchDirectory dir;
    std::string oldShell;
    bool hadShell = false;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        const char* shell = std::getenv("SHELL");
        hadShell = shell != nullptr;
        if (hadShell)
            oldShell = shell;
        // A fixed shell keeps the results independent of the user's own. Tests that need another
        // set SHELL again themselves, and TearDown still restores the value saved above.
        setenv("SHELL", "/bin/sh", 1);
        // What RunOutsideEditor gives the child.
        WholeScreenOutput();
    }
    void TearDown() override
    {
        if (hadShell)
            setenv("SHELL", oldShell.c_str(), 1);
        else
            unsetenv("SHELL");
        ScreenFixture::TearDown();
    }

    std::string FileText(const std::string& name)
    {
        // Reads the first line only, without its newline; a missing file gives an empty string.
        std::ifstream in(dir / name);
        std::string text;
        std::getline(in, text);
        return text;
    }
};

TEST_F(ShellCommandsTest, ACommandRunsThroughTheShellThenWaitsForAKey)
{
    // Both spaces between a and b reach the file only if the shell sees the quotes. Three keys
    // follow Enter: x, a space and y, so a wait that takes one leaves two.
    Keys("echo 'a  b' > out<Enter>x y");
    EXPECT_EQ(ExecuteProgramCommand(), 1);
    EXPECT_EQ(FileText("out"), "a  b");
    EXPECT_EQ(backend.childRuns, 1);
    // The wait took "x" alone; "y" is left for the editor.
    ASSERT_EQ(backend.keys.size(), 2u);
    // The answer is offered again next time.
    EXPECT_STREQ(ExecuteHistory, "echo 'a  b' > out");
}

TEST_F(ShellCommandsTest, APlayingMacroAnswersTheKeyWait)
{
    // The user's key is queued first, so a wait that read the keyboard instead of the macro would
    // use it up.
    Keys("q");
    std::vector<uint8_t> code;
    // Each typed character is two bytes, the InsertChar command and then the character. With
    // Return as one byte and the final z as two, the macro is 4 * 2 + 1 + 2 = 11 bytes.
    for (char ch : std::string("true")) {
        code.push_back(uint8_t(CommandId::InsertChar));
        code.push_back(uint8_t(ch));
    }
    code.push_back(uint8_t(CommandId::Return));
    code.push_back(uint8_t(CommandId::InsertChar));
    code.push_back('z');
    ASSERT_TRUE(StartPlayback(code.data(), code.size()));
    EXPECT_EQ(ExecuteProgramCommand(), 1);
    EXPECT_EQ(backend.childRuns, 1);
    // The macro's last key ended the wait; the user's key is left.
    EXPECT_FALSE(MacroPlaying);
    EXPECT_EQ(backend.keys.size(), 1u);
}

TEST_F(ShellCommandsTest, EscapeAtTheQuestionRunsNothing)
{
    Keys("echo no > out<Esc>");
    EXPECT_EQ(ExecuteProgramCommand(), 0);
    EXPECT_EQ(backend.childRuns, 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
}

TEST_F(ShellCommandsTest, ABareShellShowsHowToComeBackAndDoesNotWait)
{
    setenv("SHELL", "/bin/true", 1);
    Keys("x");
    EXPECT_EQ(RunUnderShell(""), 1);
    EXPECT_EQ(RowText(1, 1, 34), "Type EXIT to return to the editor.");
    EXPECT_EQ(backend.keys.size(), 1u);
}

TEST_F(ShellCommandsTest, AShellThatCannotBeStartedIsAnErrorWithoutAKeyWait)
{
    setenv("SHELL", "/nonexistent/sh", 1);
    backend.watchedRow = 2;
    // Esc answers the error report; a key wait after it would take x as well and leave the queue
    // empty.
    Keys("<Esc>x");
    EXPECT_EQ(RunUnderShell("echo hi"), 0);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_NE(backend.seen[0].find("Error running program."), std::string::npos);
    EXPECT_EQ(backend.keys.size(), 1u);
}

TEST_F(ShellCommandsTest, TheChildsScreenIsClearedInTheUsersColour)
{
    Keys("x");
    UserColor = 0x07;
    EXPECT_EQ(RunUnderShell("true"), 1);
    // Row 5, column 5 is away from any message, so it shows the cleared background.
    EXPECT_EQ(CellAt1(5, 5).attr, 0x07);
    EXPECT_EQ(CellAt1(5, 5).ch, ' ');
    EXPECT_EQ(RowText(ScreenRowsInUse, 1, 28), "Press any key to continue...");
}

} // namespace

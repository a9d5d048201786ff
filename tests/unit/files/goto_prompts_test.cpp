/*
 * Types answers into the prompts for a line number and a column, and checks the command's result
 * and where the cursor ends up. The rows of each table run in order on one open file, so a row
 * that returns 0 expects the position the row before it left.
 */
#include "file_commands_fixture.h"

#include <string>

namespace {

class GotoCommands : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        std::string text;
        // Line n holds the text n, so the current text shows whether the right line was really
        // loaded.
        for (int n = 1; n <= 50000; ++n)
            text += std::to_string(n) + "\n";
        WriteFile(dir / "long.txt", text);
        ASSERT_EQ(Open({"long.txt"}), 0);
    }
};

TEST_F(GotoCommands, GotoLineTakesTheLineTyped)
{
    struct Case {
        const char* keys;
        int result;
        int32_t line;
    };
    const Case cases[] = {
        {"40000<Enter>", 1, 40000},
        {"<Enter>", 0, 40000},
        {"0<Enter>", 1, 1},
        {"99999<Enter>", 1, 50000},
        {"12<Enter>", 1, 12},
        {"1234567890<Enter>", 1, 50000}, // nine digits taken, the tenth dropped
        {"<Esc>", 0, 50000},
        {"<Ctrl-Y><Enter>", 0, 50000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(CommandId::GotoLineNumber, c.keys), c.result) << c.keys;
        EXPECT_EQ(CurrentBuffer.currentLineNumber, c.line) << c.keys;
        EXPECT_EQ(text_test::CurrentText(), std::to_string(c.line)) << c.keys;
    }
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(GotoCommands, GotoColumnIsCutToTheLine)
{
    struct Case {
        const char* keys;
        int result;
        int column;
    };
    // 999 is cut to 512, not to the text's end, and 0 is raised to 1.
    const Case cases[] = {
        {"40<Enter>", 1, 40}, {"<Enter>", 0, 40}, {"999<Enter>", 1, 512},
        {"0<Enter>", 1, 1},   {"<Esc>", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(CommandId::GotoColumn, c.keys), c.result) << c.keys;
        EXPECT_EQ(CurrentBuffer.cursorCol, c.column) << c.keys;
    }
}

} // namespace

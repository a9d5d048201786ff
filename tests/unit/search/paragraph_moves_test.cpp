// NextParagraph, PrevParagraph and EndParagraph over runs of non-blank lines.
#include "search_fixture.h"

namespace {

// Checks where the paragraph commands leave the cursor and what they return. The table test
// reloads the same text for each row, places the cursor, calls the command through its pointer and
// compares. Separate tests cover the limits: no paragraph left below, and a long blank gap above.
class ParagraphTest : public SearchFixture {};

// Lines 1-2, 4-5 and 8 are the paragraphs; line 7 holds a tab and a blank.
const std::vector<std::string> Text3 = {"one", "two", "", "  three", "four", "", "\t ", "five"};

struct MoveCase {
    const char* name;
    int16_t (*command)();
    int32_t line;
    int col;
    int16_t result;
    int32_t endLine;
    int endCol;
};

const MoveCase MoveCases[] = {
    {"next from a paragraph", NextParagraph, 1, 2, 1, 4, 3},
    {"next from a blank line", NextParagraph, 3, 1, 1, 4, 3},
    {"next over two blank lines", NextParagraph, 5, 1, 1, 8, 1},
    {"next from the last paragraph", NextParagraph, 8, 1, 0, 8, 1},
    {"prev from inside reaches its start", PrevParagraph, 5, 2, 1, 4, 3},
    {"prev from a start reaches the previous one", PrevParagraph, 8, 3, 1, 4, 3},
    {"prev up to line 1 keeps the column", PrevParagraph, 4, 6, 1, 1, 6},
    {"prev on line 1", PrevParagraph, 1, 2, 0, 1, 2},
    {"end from a start", EndParagraph, 1, 1, 1, 2, 4},
    {"end from a blank line", EndParagraph, 3, 1, 1, 5, 5},
    {"end of the last paragraph", EndParagraph, 8, 1, 1, 8, 5},
};

TEST_F(ParagraphTest, MovesBetweenParagraphs)
{
    for (const MoveCase& c : MoveCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(Text3);
        At(c.line, c.col);
        // Cleared so the check below proves the command set it, even in rows that return 0.
        TextDirty = false;
        EXPECT_EQ(c.command(), c.result);
        EXPECT_EQ(LineNo(), c.endLine);
        EXPECT_EQ(Col(), c.endCol);
        EXPECT_TRUE(TextDirty);
    }
}

TEST_F(ParagraphTest, EndFailsWhenOnlyBlankLinesFollow)
{
    Lines({"a", "", " "});
    At(2, 1);
    EXPECT_EQ(EndParagraph(), 0);
}

TEST_F(ParagraphTest, PrevGivesUpAfterNinetyNineBlankLines)
{
    for (int blanks : {99, 100, 150}) {
        SCOPED_TRACE(blanks);
        FreshFile();
        std::vector<std::string> lines{"x", "top"};
        lines.insert(lines.end(), size_t(blanks), "");
        lines.push_back("here");
        Lines(lines);
        At(int32_t(lines.size()), 1);
        EXPECT_EQ(PrevParagraph(), blanks <= 99 ? 1 : 0);
        if (blanks <= 99) {
            EXPECT_EQ(LineNo(), 1);
        }
    }
}

} // namespace

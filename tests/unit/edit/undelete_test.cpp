// The undelete stack: deleted lines and line pieces come back newest first.

#include "edit_fixture.h"

namespace {

using Lines_t = std::vector<std::string>;
using UndeleteTest = EditTest;

TEST_F(UndeleteTest, ADeletedLineComesBackAboveTheCursorLine)
{
    Open({"a", "b", "c"});
    At(2, 1, 2);
    EXPECT_EQ(DeleteLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "c"}));
    EXPECT_EQ(Line(), "c");
    EXPECT_EQ(UnDeleteLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "b", "c"}));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(Line(), "b");
    // Bringing an entry back uses it up, so a second undelete finds nothing and returns 0.
    EXPECT_EQ(UnDeleteLine(), 0);
}

TEST_F(UndeleteTest, ADeletedLineKeepsItsUncommittedChanges)
{
    Open({"a", "b"});
    // The x is so far only in the line being edited. DeleteLine has to keep "xa" and not the older
    // stored text "a".
    Type("x");
    DeleteLine();
    UnDeleteLine();
    EXPECT_EQ(Lines(), (Lines_t{"xa", "b"}));
}

TEST_F(UndeleteTest, TheLineEndComesBackInFrontOfTheCursor)
{
    Open({"hello world"});
    // Column 6 is the blank, so the deleted piece is " world" with its leading blank. Put back at
    // column 3 it splits "hello" into "he" and "llo", and the cursor stays in front of it.
    At(1, 6);
    EXPECT_EQ(DelToEol(), 1);
    EXPECT_EQ(Line(), "hello");
    At(1, 3);
    EXPECT_EQ(UnDeleteLine(), 1);
    EXPECT_EQ(Line(), "he worldllo");
    EXPECT_EQ(Col(), 3);
}

TEST_F(UndeleteTest, EntriesComeBackNewestFirst)
{
    Open({"one two", "three", "four"});
    At(1, 1);
    DelRtWord();  // "one " as one piece
    DeleteLine(); // "two"
    DeleteLine(); // "three"
    EXPECT_EQ(Lines(), (Lines_t{"four"}));
    // Two whole lines come back first, each above the cursor line: "three" above "four", then
    // "two" above "three". The oldest entry is a piece of a line, so the third undelete joins it
    // to "two" and makes no new line.
    UnDeleteLine();
    UnDeleteLine();
    EXPECT_EQ(Lines(), (Lines_t{"two", "three", "four"}));
    At(1, 1);
    UnDeleteLine();
    EXPECT_EQ(Lines(), (Lines_t{"one two", "three", "four"}));
    EXPECT_EQ(UnDeleteLine(), 0);
}

TEST_F(UndeleteTest, DeletingTheLastLineLeavesTheLineAfterTheEnd)
{
    Open({"only"});
    EXPECT_EQ(DeleteLine(), 1);
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(DeleteLine(), 0);   // nothing there, nothing stored
    EXPECT_EQ(UnDeleteLine(), 1); // no empty line is made for it
    EXPECT_EQ(Lines(), (Lines_t{"only"}));
    EXPECT_EQ(LineNo(), 1);
    EXPECT_EQ(Line(), "only");
    EXPECT_EQ(UnDeleteLine(), 0);
}

TEST_F(UndeleteTest, TheDeletedLastLineComesBackAsTheLastLine)
{
    Open({"a", "b"}, 10);
    // Once the last line is deleted, no line is left below it to insert above, yet b must come
    // back after a and not before it.
    At(2, 1, 2);
    DeleteLine();
    EXPECT_EQ(UnDeleteLine(), 1);
    EXPECT_EQ(Lines(), (Lines_t{"a", "b"}));
    EXPECT_EQ(LineNo(), 2);
    EXPECT_EQ(Row(), 2);
    EXPECT_EQ(Line(), "b");
}

TEST_F(UndeleteTest, ALimitOf0KeepsNothing)
{
    // Set before the deletions, since it is they that must store nothing, be it a whole line or
    // the rest of one.
    Settings.UndeleteLimit = 0;
    Open({"a", "b"});
    DeleteLine();
    DelToEol();
    EXPECT_EQ(UnDeleteLine(), 0);
}

} // namespace

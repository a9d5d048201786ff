// A replace without asking goes through most lines a line at a time; with
// a question before each match it goes match by match. Answered "y" every
// time, the two must leave the same text, count, block marks and undo.
#include "edit/edit_commands.h"
#include "search/replace_run.h"
#include "search_fixture.h"
#include "text/undo_history.h"

#include <string>
#include <vector>

namespace {

struct Result {
    std::vector<std::string> text;
    std::string message;
    std::vector<int> marks;
    bool modified;
};

struct Case {
    const char* name;
    uint8_t encoding;
    std::vector<std::string> lines;
    const char* pattern;
    const char* options; // besides n, or the answers
    const char* replacement;
    bool strip = true;
    int32_t blockLine = 2;
};

const std::string Ouml = "\xC3\xB6";     // ö
const std::string Wide = "\xE6\x97\xA5"; // 日

const Case Cases[] = {
    {"SeveralOnALine", EncodingCp437, {"ab ab", "xab", "ab", "none", "abab"}, "ab", "g", "X"},
    {"Longer", EncodingCp437, {"fox fox", "a fox", "fox"}, "fox", "g", "wolves"},
    {"Emptied", EncodingCp437, {"fox fox", "a fox", "fox"}, "fox", "g", ""},
    {"ItsOwnText", EncodingCp437, {"aaa", "a a"}, "a", "g", "aa"},
    {"CloserMatches", EncodingCp437, {"aaaa", "aaa"}, "aa", "g", "a"},
    {"SameText", EncodingCp437, {"fox", "fox  "}, "fox", "g", "fox"},
    // Each replacement is committed, and with it the line's trailing blanks
    // go: those left are no longer searched.
    {"TrailingBlanks", EncodingCp437, {"a   ", "b  c  "}, " ", "g", "x"},
    {"TrailingBlanksKept", EncodingCp437, {"a   ", "b  c  "}, " ", "g", "x", false},
    {"BlanksAtTheEnd", EncodingCp437, {"a fox", "fox fox"}, "fox", "g", "x  "},
    {"ATabBetween", EncodingCp437, {"ab", "a\tab", "ab ab"}, "ab", "g", "XYZ"},
    {"FromTheCursorOn", EncodingCp437, {"ab", "ab ab", "ab"}, "ab", "", "X"},
    {"IgnoringCase", EncodingCp437, {"Fox fOX", "FOX"}, "fox", "gi", "cat"},
    {"Cp437Letters", EncodingCp437, {"d\x94g d\x94g", "\x94"}, "\x94", "g", "\x81\x81"},
    {"Utf8Ascii", EncodingUtf8, {"ab ab", "xab", "abab"}, "ab", "g", "X"},
    {"Utf8LettersBetween",
     EncodingUtf8,
     {"ab ab", "d" + Ouml + "g ab", "ab " + Wide + " ab", "ab"},
     "ab",
     "g",
     "XYZ"},
    // A match that would leave its last letter's mark behind is none.
    {"Utf8MarkAfter", EncodingUtf8, {"ab ab\xCC\x81 ab", "ab"}, "ab", "g", "X"},
    {"Utf8BadBytes",
     EncodingUtf8,
     {"ab",
      "caf\xE9 ab \xE9"
      "ab",
      "ab\xE9"},
     "ab",
     "g",
     "XY"},
    // The long s folds to s: such a match goes match by match.
    {"Utf8FoldedLetters", EncodingUtf8, {"s \xC5\xBF s", "S"}, "s", "gi", "t"},
    {"Utf8MarksFollow", EncodingUtf8, {"ab", "ab", Ouml + "ab"}, "ab", "g", "WXYZ", true, 3},
    {"Utf8IntoLetters", EncodingUtf8, {"ab ab", "ab"}, "ab", "g", "d\xC3\xB6g"},
    {"Utf8IgnoringCase", EncodingUtf8, {"Fox fOX", "FOX"}, "fox", "gi", "cat"},
    {"GrowingPastALine",
     EncodingCp437,
     {"ab", std::string(500, 'y') + " ab ab ab ab", "ab"},
     "ab",
     "g",
     "WXYZ"},
};

class ReplaceLinesTest : public SearchFixture {
  protected:
    // The case's file with a character block on its line from column 2 to
    // 4 and the anchor at 3, the cursor on line 2, column 1.
    void Open(const Case& c)
    {
        FreshFile();
        Settings.Encoding = c.encoding;
        Settings.StripTrailingSpaces = c.strip ? 1 : 0;
        Lines(c.lines);
        BlockBufferId = CurrentBuffer.id;
        BlockKind = CharBlock;
        BlockBeginLine = BlockEndLine = AnchorLine = c.blockLine;
        BlockBeginCol = 2;
        AnchorCol = 3;
        BlockEndCol = 4;
        At(2, 1);
        LastSearchKind = ReplaceSearch;
        std::strcpy(ReplaceString, c.replacement);
        ReplaceLength = int(std::strlen(c.replacement));
    }
    Result Outcome()
    {
        return {Text(),
                StatusText().substr(0, 20),
                {BlockBeginCol, AnchorCol, BlockEndCol},
                CurrentBuffer.Modified != 0};
    }
};

TEST_F(ReplaceLinesTest, WithoutAskingItEndsAsAnsweringYesToEach)
{
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        Open(c);
        EndChangeStep();
        Pattern(c.pattern, (std::string(c.options) + "n").c_str());
        ReplaceRun(false);
        const Result unasked = Outcome();
        const int32_t line = LineNo();
        const int col = Col();
        // One undo takes the whole run back.
        EndChangeStep();
        if (unasked.modified) {
            Undo();
            EXPECT_EQ(Text(), c.lines);
        }

        Open(c);
        Pattern(c.pattern, c.options);
        const int changes = std::stoi(unasked.message);
        std::string answers;
        for (int k = 0; k < changes; ++k)
            answers += "y";
        Keys(answers);
        ReplaceRun(false);
        EXPECT_TRUE(backend.keys.empty());
        backend.keys.clear();
        const Result asked = Outcome();
        EXPECT_EQ(unasked.text, asked.text);
        EXPECT_EQ(unasked.message, asked.message);
        EXPECT_EQ(unasked.marks, asked.marks);
        EXPECT_EQ(unasked.modified, asked.modified);
        // Without questions the cursor goes back where the run started.
        EXPECT_EQ(line, 2);
        EXPECT_EQ(col, 1);
    }
}

} // namespace

#include "marked_block.h"
#include "text/block_marks.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text/line_splice.h"
#include "text_test_support.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace text_test;

const std::string Wide = "\xE6\x97\xA5"; // 日, two columns
const std::string Acute = "e\xCC\x81";   // e and a combining acute: one column
const std::string Latin1 = "caf\xE9";    // a bad byte under utf8
const std::string Ouml = "d\xC3\xB6g";   // dög

// What one splice leaves: the stored line, the CurrentLine, the cursor and
// the marks of a character block on the line.
struct Outcome {
    std::vector<std::string> lines;
    std::string current;
    int cursorCol;
    int blockBegin;
    int blockEnd;
    bool modified;

    bool operator==(const Outcome&) const = default;
};

struct Change {
    uint8_t encoding;
    std::string line;
    int col;   // where the match starts on the screen
    int index; // and in the stored bytes, 0-based
    std::string matched;
    int matchColumns;
    std::string replacement;
    bool strip = true;
};

class LineSplice_ : public TextStore {
  protected:
    // The file of the change, its line read, the cursor on the match and a
    // character block from the match's first column to the line's end.
    void Open(const Change& c)
    {
        InitBufferRing();
        PoolDestroy();
        Start(PoolBytes);
        Settings.Encoding = c.encoding;
        Settings.StripTrailingSpaces = c.strip ? 1 : 0;
        MakeFile("/t/a.txt", {"above", c.line, "below"});
        LineGoto(2);
        LoadLine();
        SetCursorColumn(c.col);
        MarkBlock(CharBlock, 2, c.col, 2, CurrentLine.length + 1);
        columns.resize(MaxLineLength);
        count = BytesToColumns(Bytes(c.replacement), int(c.replacement.size()), columns.data(),
                               MaxLineLength);
    }
    static const uint8_t* Bytes(const std::string& s)
    {
        return reinterpret_cast<const uint8_t*>(s.data());
    }
    LineSplice SpliceOf(const Change& c) const
    {
        return {c.index,
                int(c.matched.size()),
                c.matchColumns,
                Bytes(c.replacement),
                int(c.replacement.size()),
                columns.data(),
                count};
    }
    static Outcome Now()
    {
        return {Lines(),       CurrentText(), CurrentBuffer.cursorCol,
                BlockBeginCol, BlockEndCol,   CurrentBuffer.Modified != 0};
    }
    // The same change made with the column edits and a commit.
    Outcome ByColumnEdits(const Change& c)
    {
        Open(c);
        const int common = std::min(c.matchColumns, count);
        if (c.matchColumns > count)
            DeleteChars(c.matchColumns - count);
        PutChars(columns.data(), common);
        if (count > c.matchColumns)
            InsChars(columns.data() + common, count - c.matchColumns);
        EXPECT_TRUE(CommitLine());
        return Now();
    }
    Outcome BySplice(const Change& c)
    {
        Open(c);
        EXPECT_TRUE(CanSpliceCursorLine(SpliceOf(c))) << c.line;
        EXPECT_TRUE(SpliceCursorLine(SpliceOf(c)));
        EXPECT_FALSE(LineDirty);
        return Now();
    }

    std::vector<TextChar> columns;
    int count = 0;
};

TEST_F(LineSplice_, SplicingStoresWhatTheColumnEditsWould)
{
    const Change changes[] = {
        {EncodingCp437, "the quick fox jumps", 11, 10, "fox", 3, "cat"},
        {EncodingCp437, "the quick fox jumps", 11, 10, "fox", 3, "wolves"},
        {EncodingCp437, "the quick fox jumps", 11, 10, "fox", 3, "ox"},
        {EncodingCp437, "the quick fox jumps", 11, 10, "fox", 3, ""},
        {EncodingCp437, "the quick fox jumps", 11, 10, "fox", 3, "fox"},
        {EncodingCp437, "caf\x82 fox \xDB\xB0", 6, 5, "fox", 3, "\x82t\xE9"},
        // Blanks the change leaves at the end go when trailing blanks are
        // stripped, and only then.
        {EncodingCp437, "a fox   ", 3, 2, "fox", 3, "x"},
        {EncodingCp437, "a fox", 3, 2, "fox", 3, "x  "},
        {EncodingCp437, "a fox", 3, 2, "fox", 3, "x \t"},
        {EncodingCp437, "a fox  ", 3, 2, "fox", 3, "x", false},
        {EncodingCp437, "a fox", 3, 2, "fox", 3, "fox ", true},
        // An empty match past the end, as a pattern finds one.
        {EncodingCp437, "abc", 4, 3, "", 0, "xyz"},
        {EncodingUtf8, "the quick fox jumps", 11, 10, "fox", 3, "cat"},
        {EncodingUtf8, "lazy " + Ouml + " fox", 10, 10, "fox", 3, "k\xC3\xA4tze"},
        {EncodingUtf8, "fox " + Ouml, 1, 0, "fox", 3, "z"},
        {EncodingUtf8, Ouml + " fox", 5, 5, "fox", 3, ""},
        {EncodingUtf8, "lazy " + Ouml + " dog", 6, 5, Ouml, 3, "cat"},
        {EncodingUtf8, Wide + " fox " + Wide, 4, 4, "fox", 3, "ox"},
        {EncodingUtf8, Acute + " fox " + Acute, 3, 4, "fox", 3, "wolf"},
        {EncodingUtf8, Latin1 + " fox", 6, 5, "fox", 3, "cat"},
        // A bad byte next to the change stays the byte it was.
        {EncodingUtf8, Latin1 + "fox", 5, 4, "fox", 3, "\xA9"},
    };
    for (const Change& c : changes) {
        Change change = c;
        // An empty match takes no columns: the table gives its first zero.
        if (change.matched.empty())
            change.matchColumns = 0;
        EXPECT_EQ(BySplice(change), ByColumnEdits(change))
            << "'" << c.line << "' at " << c.col << " to '" << c.replacement << "'";
    }
}

TEST_F(LineSplice_, LinesTheBytesCannotStandForAreLeftToTheColumnEdits)
{
    const std::string full(MaxLineLength - 1, 'f');
    struct Refusal {
        Change change;
        const char* why;
    };
    const Refusal refusals[] = {
        {{EncodingCp437, "a\tfox", 3, 2, "fox", 3, "cat"}, "a tab is stored as its blanks"},
        {{EncodingUtf8, "a " + Wide, 3, 2, Wide, 2, "ab"}, "the match is wide"},
        {{EncodingUtf8, "a fox", 3, 2, "fox", 3, Wide}, "the new text is wide"},
        {{EncodingCp437, full, 1, 0, "f", 1, "x"}, "the line may be cut"},
        {{EncodingCp437, std::string(500, 'f'), 1, 0, "f", 1, std::string(20, 'x')},
         "the result is longer than a line"},
        {{EncodingCp437, "a fox", 3, 2, "foxes", 5, "cat"}, "the match runs past the line"},
    };
    for (const Refusal& r : refusals) {
        Open(r.change);
        EXPECT_FALSE(CanSpliceCursorLine(SpliceOf(r.change))) << r.why;
    }

    const Change plain{EncodingCp437, "a fox", 3, 2, "fox", 3, "cat"};
    Open(plain);
    Settings.TabsOut = 1;
    EXPECT_FALSE(CanSpliceCursorLine(SpliceOf(plain))) << "a commit turns blanks into tabs";
    Open(plain);
    PutChar('F');
    SetCursorColumn(plain.col);
    EXPECT_FALSE(CanSpliceCursorLine(SpliceOf(plain))) << "the CurrentLine has an edit";
    Open(plain);
    CurrentBuffer.Loaded = 0;
    EXPECT_FALSE(CanSpliceCursorLine(SpliceOf(plain))) << "the file was not read";
}

// A splice that gets no node keeps the change in the CurrentLine, where the
// next commit stores it.
TEST_F(LineSplice_, AFailedStoreKeepsTheChangeForTheNextCommit)
{
    const Change c{EncodingCp437, "a fox", 3, 2, "fox", 3, "wolves and more"};
    Open(c);
    auto taken = FillPool();
    ASSERT_TRUE(CanSpliceCursorLine(SpliceOf(c)));
    EXPECT_FALSE(SpliceCursorLine(SpliceOf(c)));
    EXPECT_TRUE(LineDirty);
    EXPECT_EQ(CurrentText(), "a wolves and more");
    EXPECT_EQ(Lines()[1], "a fox");
    for (const auto& [block, size] : taken)
        PoolFree(block, size);
    EXPECT_TRUE(CommitLine());
    EXPECT_EQ(Lines()[1], "a wolves and more");
}

} // namespace

#include "text/block_marks.h"
#include "text/cursor_column.h"
#include "text/line_columns.h"
#include "text_test_support.h"

#include <algorithm>
#include <string>

namespace {

using namespace text_test;

const std::string Wide = "\xE6\x97\xA5";  // 日
const std::string Wide2 = "\xE6\x9C\xAC"; // 本

class Utf8Primitives : public TextStore {
  protected:
    void SetUp() override
    {
        TextStore::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
    void Open(const std::string& line) { MakeFile("/t/a.txt", {line}); }
    static TextChar Char(const std::string& bytes)
    {
        TextChar c[2];
        BytesToColumns(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()), c, 2);
        return c[0];
    }
};

TEST_F(Utf8Primitives, AnOverwriteOfPartOfAWideCharacterLeavesABlank)
{
    struct Case {
        std::string line;
        int col;
        std::string put;
        std::string result;
        int cursorAfter;
    };
    const Case cases[] = {
        {"a" + Wide + "z", 2, "x", "ax z", 3},         // over the head
        {"abz", 1, Wide, Wide + "z", 3},               // a wide one over two narrow ones
        {"a" + Wide + "z", 1, Wide2, Wide2 + " z", 3}, // over a and half of 日
        {Wide + Wide, 3, "x", Wide + "x ", 4},         // the second one's head
        {"ab", 4, Wide, "ab " + Wide, 6},              // beyond the text
    };
    for (const Case& c : cases) {
        Open(c.line);
        CurrentBuffer.cursorCol = c.col;
        PutChar(Char(c.put));
        EXPECT_EQ(CurrentText(), c.result) << c.line << " at " << c.col;
        EXPECT_EQ(CurrentBuffer.cursorCol, c.cursorAfter) << c.line << " at " << c.col;
        InitBufferRing();
    }
}

// Several characters put at once land as they do put one after another:
// over wide characters, from a wide one's tail, beyond the text and up to
// column 512, where each further one takes the last one's place.
TEST_F(Utf8Primitives, PuttingCharactersAtOnceIsPuttingThemOneByOne)
{
    struct Case {
        std::string line;
        int col;
        std::string put;
    };
    const std::string full(MaxLineLength - 2, 'f');
    const Case cases[] = {
        {"a" + Wide + "z", 2, "xy"},
        {"a" + Wide + "z", 1, "xy"},
        {"a" + Wide + Wide2 + "z", 3, "q"},
        {Wide + Wide, 1, "xyz"},
        {"ab", 5, "cd"},
        {"abc", 2, "x" + Wide + "y"},
        {full + Wide, 509, "uvwxyz"},
        {full, 512, "xy"},
        {"", 1, ""},
    };
    for (uint8_t encoding : {EncodingUtf8, EncodingCp437}) {
        Settings.Encoding = encoding;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.line.substr(0, 20) + " at " + std::to_string(c.col) + ", " + c.put);
            TextChar columns[MaxLineLength];
            const int count = BytesToColumns(reinterpret_cast<const uint8_t*>(c.put.data()),
                                             int(c.put.size()), columns, MaxLineLength);
            Open(c.line);
            CurrentBuffer.cursorCol = c.col;
            for (int i = 0; i < count; ++i)
                if (columns[i] != WideTail)
                    PutChar(columns[i]);
            const std::string oneByOne = CurrentText();
            const int cursorAfter = CurrentBuffer.cursorCol;
            InitBufferRing();
            Open(c.line);
            CurrentBuffer.cursorCol = c.col;
            PutChars(columns, count);
            EXPECT_EQ(CurrentText(), oneByOne);
            EXPECT_EQ(CurrentBuffer.cursorCol, cursorAfter);
            InitBufferRing();
        }
    }
}

// Several characters inserted at once land as they do one after another,
// and the marks of a character block on the line move as far: over wide
// characters, into a full line whose end goes, from a wide one's tail and
// beyond the text.
TEST_F(Utf8Primitives, InsertingCharactersAtOnceIsInsertingThemOneByOne)
{
    const std::string pieces[] = {"a", "b", Wide, Wide2, "c"};
    uint32_t seed = 11;
    auto next = [&](uint32_t range) {
        seed = seed * 1103515245 + 12345;
        return int((seed >> 16) % range);
    };
    for (uint8_t encoding : {EncodingUtf8, EncodingCp437}) {
        Settings.Encoding = encoding;
        for (int round = 0; round < 400; ++round) {
            // Lines up to the full 512 columns under either encoding.
            std::string line;
            const int wanted = next(4) == 0 ? MaxLineLength : next(MaxLineLength);
            for (int columns = 0;;) {
                const std::string& piece = pieces[size_t(next(5))];
                const int width = Utf8Text() ? (piece.size() == 3 ? 2 : 1) : int(piece.size());
                if (columns + width > wanted)
                    break;
                line += piece;
                columns += width;
            }
            std::string put;
            for (int i = 0, n = 1 + next(next(6) == 0 ? 40 : 8); i < n; ++i)
                put += "xyz"[next(3)];
            const int col = 1 + next(MaxLineLength);
            // Marks at the line's end, near the cursor, anywhere.
            auto mark = [&] {
                const int kind = next(3);
                return kind == 0   ? MaxLineLength
                       : kind == 1 ? std::max(1, col + next(8) - 2)
                                   : 1 + next(MaxLineLength);
            };
            const int marks[3] = {mark(), mark(), mark()};
            SCOPED_TRACE("round " + std::to_string(round) + " at " + std::to_string(col));
            TextChar columns[MaxLineLength];
            const int count = BytesToColumns(reinterpret_cast<const uint8_t*>(put.data()),
                                             int(put.size()), columns, MaxLineLength);
            // Each time in a fresh store.
            auto start = [&] {
                TearDown();
                Start(PoolBytes);
                Settings.Encoding = encoding;
                Open(line);
                BlockBufferId = CurrentBuffer.id;
                BlockKind = CharBlock;
                BlockBeginLine = BlockEndLine = AnchorLine = 1;
                BlockBeginCol = marks[0];
                BlockEndCol = marks[1];
                AnchorCol = marks[2];
                CurrentBuffer.cursorCol = col;
            };
            start();
            for (int i = 0; i < count; ++i)
                InsChar(columns[i]);
            const std::string oneByOne = CurrentText();
            const int after[4] = {CurrentBuffer.cursorCol, BlockBeginCol, BlockEndCol, AnchorCol};
            start();
            InsChars(columns, count);
            ASSERT_EQ(CurrentText(), oneByOne);
            const int atOnce[4] = {CurrentBuffer.cursorCol, BlockBeginCol, BlockEndCol, AnchorCol};
            ASSERT_TRUE(std::equal(after, after + 4, atOnce));
        }
    }
}

TEST_F(Utf8Primitives, AWideCharacterNeedsBothColumnsInTheLine)
{
    Open("");
    CurrentBuffer.cursorCol = MaxLineLength;
    PutChar(Char(Wide));
    EXPECT_EQ(CurrentLine.length, 0);
    InsChar(Char(Wide));
    EXPECT_EQ(CurrentLine.length, 0);
    CurrentBuffer.cursorCol = MaxLineLength - 1;
    PutChar(Char(Wide));
    EXPECT_EQ(CurrentLine.length, MaxLineLength);
    EXPECT_EQ(CurrentLine.text[MaxLineLength - 1], WideTail);
}

TEST_F(Utf8Primitives, InsertingIntoAFullLineLosesWholeCharacters)
{
    // 510 columns of x, then 日 in 511-512.
    Open(std::string(510, 'x') + Wide);
    ASSERT_EQ(CurrentLine.length, MaxLineLength);
    CurrentBuffer.cursorCol = 1;
    InsChar('a');
    EXPECT_EQ(CurrentText(), "a" + std::string(510, 'x')) << "日 had no room left for its tail";
    CurrentBuffer.cursorCol = 1;
    InsChar(Char(Wide2));
    EXPECT_EQ(CurrentText(), Wide2 + "a" + std::string(509, 'x'));
    EXPECT_EQ(CurrentBuffer.cursorCol, 3);
}

TEST_F(Utf8Primitives, ADeletionTakesWholeCharacters)
{
    struct Case {
        std::string line;
        int col;
        int count;
        std::string result;
        std::string deleted; // what the undelete collector got
        int cursorAfter;
    };
    const Case cases[] = {
        {"a" + Wide + "z", 2, 1, "az", Wide, 2},      // the head takes its tail
        {"a" + Wide + "z", 1, 2, "z", "a" + Wide, 1}, // the range ends on a head
        {"a" + Wide + "z", 3, 1, "az", Wide, 2},      // a cursor left on a tail
        {"e\xCC\x81"
         "f",
         1, 1, "f", "e\xCC\x81", 1},                     // a character with its mark
        {"\xE9\xE6\x97z", 2, 1, "\xE9\x97z", "\xE6", 2}, // bad bytes one by one
    };
    for (const Case& c : cases) {
        Open(c.line);
        CurrentBuffer.cursorCol = c.col;
        OpenCollector();
        EXPECT_TRUE(DeleteChars(c.count));
        EXPECT_EQ(CurrentText(), c.result) << c.line;
        EXPECT_EQ(CurrentBuffer.cursorCol, c.cursorAfter) << c.line;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(Collector.text), size_t(Collector.length)),
                  c.deleted)
            << c.line;
        Collector.collecting = false;
        InitBufferRing();
    }
}

TEST_F(Utf8Primitives, AMarkGoesOnTheCharacterBeforeTheCursor)
{
    Open("e" + Wide + "\xE9");
    CurrentBuffer.cursorCol = 2;
    EXPECT_TRUE(AddMark(0x0301));
    EXPECT_EQ(CurrentText(), "e\xCC\x81" + Wide + "\xE9");
    CurrentBuffer.cursorCol = 4; // after 日: on its head's character
    EXPECT_TRUE(AddMark(0x0308));
    EXPECT_EQ(CurrentText(), "e\xCC\x81" + Wide + "\xCC\x88\xE9");
    CurrentBuffer.cursorCol = 5; // after the bad byte
    EXPECT_FALSE(AddMark(0x0301));
    CurrentBuffer.cursorCol = 1;
    EXPECT_FALSE(AddMark(0x0301));
    CurrentBuffer.cursorCol = 7; // beyond the text
    EXPECT_FALSE(AddMark(0x0301));
    EXPECT_EQ(CurrentLine.length, 4);
}

// A character with ten accents takes 21 bytes: 97 of them fill a line's
// 2048 bytes but for 11. Columns whose bytes a line cannot hold go on new
// lines below it when it is stored, none lost.
TEST_F(Utf8Primitives, ColumnsBeyondTheBytesALineHoldsGoOnNewLinesBelow)
{
    std::string accented = "e";
    for (int i = 0; i < 10; ++i)
        accented += "\xCC\x81";
    auto repeated = [](const std::string& piece, int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    struct Case {
        std::string line;
        std::string typed; // at the end of the line
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {repeated(accented, 97),
         " xxxxxxxxxx yz",
         {repeated(accented, 97) + " xxxxxxxxxx", " yz", "next"}},
        {"",
         repeated(accented, 300),
         {repeated(accented, 97), repeated(accented, 97), repeated(accented, 97),
          repeated(accented, 9), "next"}},
    };
    for (const Case& c : cases) {
        MakeFile("/t/a.txt", {c.line, "next"});
        CurrentBuffer.cursorCol = CurrentLine.length + 1;
        InsChars(reinterpret_cast<const uint8_t*>(c.typed.data()), int(c.typed.size()));
        EXPECT_TRUE(CommitLine());
        EXPECT_EQ(Lines(), c.stored);
        EXPECT_EQ(CurrentBuffer.lineCount, int32_t(c.stored.size()));
        EXPECT_FALSE(LineDirty);
        InitBufferRing();
    }
}

TEST_F(Utf8Primitives, TheCursorWalksOverWideCharactersWhole)
{
    // a(1) 日(2-3) b(4) 本(5-6) c(7)
    Open("a" + Wide + "b" + Wide2 + "c");
    const int right[] = {2, 4, 5, 7, 8};
    CurrentBuffer.cursorCol = 1;
    for (int expected : right) {
        SetCursorColumn(CurrentBuffer.cursorCol + 1);
        EXPECT_EQ(CurrentBuffer.cursorCol, expected);
    }
    const int left[] = {7, 5, 4, 2, 1};
    for (int expected : left) {
        SetCursorColumn(CurrentBuffer.cursorCol - 1);
        EXPECT_EQ(CurrentBuffer.cursorCol, expected);
    }
    SetCursorColumn(6); // straight onto a tail: its character's first column
    EXPECT_EQ(CurrentBuffer.cursorCol, 5);
}

} // namespace

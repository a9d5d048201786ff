// Sort: the lines of a column block ordered by the block's columns, stable,
// case-sensitive, and only with one window and a column block.
#include "base/settings.h"
#include "marked_block.h"
#include "search_fixture.h"
#include "text/window_ring.h"

#include <algorithm>
#include <cstdio>

namespace {

// Drives Sort() on files built by the SearchFixture helpers: a test lays down lines, marks a
// column block over some of them, sorts, and compares the outcome with an expected list. The order
// is read both forwards with Text() and backwards with TextBackwards(), since lines relinked
// correctly in one direction only would pass a single reading.
class SortTest : public SearchFixture {
  protected:
    void MarkColumns(int32_t beginLine, int beginCol, int32_t endLine, int endCol,
                     uint8_t kind = ColumnBlock)
    {
        MarkBlock(kind, beginLine, beginCol, endLine, endCol);
    }

    // The lines read from the last one up through the prev links.
    std::vector<std::string> TextBackwards()
    {
        // Put the line being edited back into the list first, as the loop reads the stored nodes
        // directly.
        CommitLine();
        std::vector<std::string> lines;
        // The list closes on itself through the end marker, so the walk starts at the marker's
        // prev and is done when it meets the marker again; an empty list gives no lines.
        for (PoolAddr node = Node(CurrentBuffer.endMarker)->prev; node != CurrentBuffer.endMarker;
             node = Node(node)->prev)
            lines.emplace_back(reinterpret_cast<const char*>(NodeText(node)),
                               size_t(NodeLength(node)));
        // Collected last to first, so turned round to compare with the same expected list as
        // Text().
        std::reverse(lines.begin(), lines.end());
        return lines;
    }
};

struct SortCase {
    const char* name;
    std::vector<std::string> lines;
    int32_t beginLine; // the column block
    int beginCol;
    int32_t endLine;
    int endCol; // exclusive
    std::vector<std::string> sorted;
};

// Each key is what a line has from beginCol up to but not including endCol. With columns 4 to 9,
// "b" and "a" have empty keys: they come first and stay in that order, as equal keys do. Byte 0x82
// is 130 and sorts after 'z' at 122; compared as a signed char it would be negative and come
// first.
const SortCase SortCases[] = {
    {"code values: upper case first",
     {"1 dog", "2 Cat", "3 cat", "4 ant"},
     1,
     3,
     4,
     6,
     {"2 Cat", "4 ant", "3 cat", "1 dog"}},
    {"lines ending before the columns come first, in order",
     {"xx zeta", "b", "xx alpha", "a"},
     1,
     4,
     4,
     9,
     {"b", "a", "xx alpha", "xx zeta"}},
    {"equal keys keep their order",
     {"b 1", "a 2", "b 3", "a 4", "a 5"},
     1,
     1,
     5,
     2,
     {"a 2", "a 4", "a 5", "b 1", "b 3"}},
    {"a key that is a prefix sorts first",
     {"abc", "ab", "abd", "a"},
     1,
     1,
     4,
     4,
     {"a", "ab", "abc", "abd"}},
    {"only the block's columns count", {"z1a", "a1b", "m1a"}, 1, 3, 3, 4, {"z1a", "m1a", "a1b"}},
    {"lines outside the block stay",
     {"top", "c", "b", "a", "bottom"},
     2,
     1,
     4,
     2,
     {"top", "a", "b", "c", "bottom"}},
    {"the block's first line in line 1 and its last in the last line",
     {"3", "1", "2"},
     1,
     1,
     3,
     2,
     {"1", "2", "3"}},
    {"a block of one line", {"b", "a"}, 2, 1, 2, 2, {"b", "a"}},
    {"bytes above 127 sort after letters", {"\x82x", "zz"}, 1, 1, 2, 2, {"zz", "\x82x"}},
};

TEST_F(SortTest, OrdersTheBlockLinesByTheirColumns)
{
    for (const SortCase& c : SortCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        // Column 7 lies past the end of many of these lines, and Sort() must still leave the
        // cursor there.
        At(2, 7);
        MarkColumns(c.beginLine, c.beginCol, c.endLine, c.endCol);
        EXPECT_EQ(Sort(), 1);
        EXPECT_EQ(Text(), c.sorted);
        EXPECT_EQ(TextBackwards(), c.sorted);
        EXPECT_EQ(LineNo(), 2);
        EXPECT_EQ(Col(), 7);
        // Holds for the block of one line too: a sort that moves nothing still marks the file as
        // modified.
        EXPECT_EQ(CurrentBuffer.Modified, 1);
        EXPECT_TRUE(TextDirty);
        // The marks stay where they were.
        EXPECT_EQ(BlockBeginLine, c.beginLine);
        EXPECT_EQ(BlockEndLine, c.endLine);
        EXPECT_EQ(BlockKind, ColumnBlock);
    }
}

TEST_F(SortTest, RefusesWithoutOneWindowAndAColumnBlock)
{
    struct Refusal {
        const char* name;
        uint8_t kind;
        int windows;
        bool here;
    };
    // Each row breaks one condition and keeps the others, so a refusal can only come from that
    // one.
    const Refusal refusals[] = {
        {"two windows", ColumnBlock, 2, true},
        {"a line block", LineBlock, 1, true},
        {"a character block", CharBlock, 1, true},
        {"the block in another buffer", ColumnBlock, 1, false},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        FreshFile();
        Lines({"b", "a"});
        MarkColumns(1, 1, 2, 2, r.kind);
        // Any id other than the current buffer's will do.
        if (!r.here)
            BlockBufferId = CurrentBuffer.id + 100;
        // Only the count is changed, no second window is opened; it goes back to 1 before anything
        // else runs.
        WindowCount = r.windows;
        EXPECT_EQ(Sort(), 0);
        WindowCount = 1;
        EXPECT_EQ(Text(), (std::vector<std::string>{"b", "a"}));
        EXPECT_EQ(CurrentBuffer.Modified, 0);
    }
}

TEST_F(SortTest, TabsAreStoredExpandedSoColumnsAreWhatTheUserSees)
{
    CurrentBuffer.PhysicalTabWidth = 8;
    Settings.TabsOut = 1;
    Lines({"\tb", "        a", "c"});
    // With tabs 8 wide the "b" after the tab stands in column 9, as does the "a" after eight
    // blanks; "c" ends before it, so its key is empty and comes first.
    MarkColumns(1, 9, 3, 10);
    EXPECT_EQ(Sort(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"c", "        a", "        b"}));
    EXPECT_EQ(Settings.TabsOut, 1);
}

TEST_F(SortTest, AHundredThousandLinesSortInPlace)
{
    FreshFile(16 << 20);
    constexpr int Count = 100000;
    std::vector<std::string> lines;
    lines.push_back("head");
    for (int i = 0; i < Count; ++i) {
        // Keys repeat every 1000 lines; the tail keeps the original order visible.
        char line[32];
        // Keys run 000, 999, 998 down to 001 and start again, so each of the 1000 keys occurs 100
        // times, out of order.
        std::snprintf(line, sizeof line, "%03d %06d", (Count - i) % 1000, i);
        lines.push_back(line);
    }
    lines.push_back("tail");
    Lines(lines);
    MarkColumns(2, 1, Count + 1, 4);
    EXPECT_EQ(Sort(), 1);

    std::vector<std::string> expected(lines.begin() + 1, lines.end() - 1);
    // The reference must be a stable sort on the key alone: "000 000000" comes before "000 001000"
    // only because it stood first.
    std::stable_sort(
        expected.begin(), expected.end(),
        [](const std::string& a, const std::string& b) { return a.compare(0, 3, b, 0, 3) < 0; });
    expected.insert(expected.begin(), "head");
    expected.push_back("tail");
    EXPECT_EQ(Text(), expected);
    EXPECT_EQ(TextBackwards(), expected);
    EXPECT_EQ(CurrentBuffer.lineCount, Count + 2);
}

} // namespace

namespace {

class Utf8SortTest : public SortTest {
  protected:
    void SetUp() override
    {
        SortTest::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

// The key is the characters in the block's columns, whatever bytes stand
// before them, compared by code point.
TEST_F(Utf8SortTest, KeysAreTheCharactersInTheBlocksColumns)
{
    FreshFile();
    // Column 3 holds b, a, c, é and à. The wide letter fills columns 1 and 2, so "c" is in column
    // 3 though it is the fourth byte. Its literal is split because "c" would otherwise be read as
    // another hex digit of the escape.
    Lines({"\xC3\xA9xb", "aaa",
           "\xE6\x97\xA5"
           "c",
           "\xC3\xA9\xC3\xA9\xC3\xA9", "zz\xC3\xA0"});
    MarkColumns(1, 3, 5, 4);
    EXPECT_EQ(Sort(), 1);
    // à (U+00E0) comes before é (U+00E9), and both after the ASCII letters.
    EXPECT_EQ(Text(), (std::vector<std::string>{"aaa", "\xC3\xA9xb",
                                                "\xE6\x97\xA5"
                                                "c",
                                                "zz\xC3\xA0", "\xC3\xA9\xC3\xA9\xC3\xA9"}));
}

} // namespace

/*
 * Checks how a marked block maps onto single lines of text. One test sets the block marks as plain
 * globals and asks which columns of a line they cover, another how a character block's end lies
 * against its last line. The last opens a buffer and fetches the block's part of the cursor line,
 * so marks, tab width and cursor must be set before the call.
 */
#include "edit/block_shape.h"
#include "edit_fixture.h"
#include "text/block_marks.h"

#include <string>

namespace {

// The block (2,5)-(4,8) of each kind, seen on each of its lines of text.
struct ColumnsCase {
    uint8_t kind;
    int32_t line;
    int length;
    int first;
    int last;
};

class BlockShape : public EditTest, public ::testing::WithParamInterface<ColumnsCase> {};

TEST_P(BlockShape, ColumnsOfALineStayWithinItsText)
{
    const ColumnsCase& c = GetParam();
    BlockKind = c.kind;
    BlockBeginLine = 2;
    BlockBeginCol = c.kind == LineBlock ? 1 : 5;
    BlockEndLine = 4;
    BlockEndCol = c.kind == LineBlock ? BlockEndOfLine : 8;
    ColumnRange columns = BlockColumnsOf(c.line, c.length);
    EXPECT_EQ(columns.first, c.first);
    EXPECT_EQ(columns.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockShape,
    ::testing::Values(ColumnsCase{CharBlock, 2, 20, 5, 20}, ColumnsCase{CharBlock, 3, 20, 1, 20},
                      ColumnsCase{CharBlock, 4, 20, 1, 7}, ColumnsCase{CharBlock, 4, 3, 1, 3},
                      ColumnsCase{ColumnBlock, 3, 20, 5, 7}, ColumnsCase{ColumnBlock, 3, 6, 5, 6},
                      ColumnsCase{ColumnBlock, 3, 2, 5, 2}, ColumnsCase{LineBlock, 2, 9, 1, 9}));

TEST(BlockEndKind, FollowsWhereTheEndLiesAgainstTheText)
{
    EXPECT_EQ(CharBlockEndKind(5, 10), EndsInsideLine);
    EXPECT_EQ(CharBlockEndKind(11, 10), EndsInsideLine) << "right after the text";
    EXPECT_EQ(CharBlockEndKind(12, 10), EndsBeyondText);
    EXPECT_EQ(CharBlockEndKind(BlockEndOfLine, 512), EndsWithLineEnd);
}

class BlockText : public EditTest {};

TEST_F(BlockText, WholeLinesAsStoredAndTheEndsAsTheyShow)
{
    Open({"one", "a\tb", "two", "three"});
    CurrentBuffer.PhysicalTabWidth = 4;
    BlockBufferId = CurrentBuffer.id;
    BlockKind = CharBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 2;
    BlockEndLine = 3;
    BlockEndCol = 3;
    auto text = [] {
        LineSlice slice = BlockTextOfLine();
        return std::string(reinterpret_cast<const char*>(slice.text), size_t(slice.length));
    };
    At(1, 1);
    EXPECT_EQ(text(), "ne");
    At(2, 1);
    EXPECT_EQ(text(), "a\tb") << "a middle line keeps its tab";
    At(3, 1);
    EXPECT_EQ(text(), "tw");
    // With tabs of 4, the tab fills columns 2 to 4 and "b" stands in 5, so columns 2 to 5 read as
    // three blanks and "b".
    BlockKind = ColumnBlock;
    BlockEndCol = 6;
    At(2, 1);
    EXPECT_EQ(text(), "   b") << "a column block takes the columns as shown";
    At(1, 1);
    EXPECT_EQ(text(), "ne");
}

} // namespace

// FillBlock: the block's columns set to the character entered, short lines
// lengthened, and the prompt's history keeping the last character.
#include "marked_block.h"
#include "search/fill_block.h"
#include "search_fixture.h"

namespace {

using FillTest = SearchFixture;

// A line is filled up to column 512, so filling from column 3 on takes 510 characters.
const std::string X510(510, 'x');
const std::string X512(512, 'x');

struct FillCase {
    const char* name;
    std::vector<std::string> lines;
    uint8_t kind;
    int32_t beginLine;
    int beginCol;
    int32_t endLine;
    int endCol; // exclusive
    std::vector<std::string> filled;
};

// With the end column exclusive, columns 3 to 6 fill 3, 4 and 5, and the empty line first gets two
// blanks to reach column 3. An end column of 513 therefore means that column 512 is the last one
// filled.
const FillCase FillCases[] = {
    {"a 3 x 4 column block, short lines padded",
     {"abcdefgh", "ab", "", "abcdefgh"},
     ColumnBlock,
     1,
     3,
     4,
     6,
     {"abxxxfgh", "abxxx", "  xxx", "abxxxfgh"}},
    {"a character block runs to the line end, then up to its end",
     {"abcd", "abcd"},
     CharBlock,
     1,
     3,
     2,
     3,
     {"ab" + X510, "xxcd"}},
    {"a line block makes full lines",
     {"abcd", "", "keep"},
     LineBlock,
     1,
     1,
     2,
     BlockEndOfLine,
     {X512, X512, "keep"}},
    {"a character block ending in column 1 leaves its last line",
     {"ab", "cd"},
     CharBlock,
     1,
     2,
     2,
     1,
     {"a" + std::string(511, 'x'), "cd"}},
    {"a column block reaching column 512",
     {"a"},
     ColumnBlock,
     1,
     511,
     1,
     513,
     {"a" + std::string(509, ' ') + "xx"}},
};

TEST_F(FillTest, SetsTheBlocksColumns)
{
    for (const FillCase& c : FillCases) {
        SCOPED_TRACE(c.name);
        FreshFile();
        Lines(c.lines);
        // In the first two cases this is left of the block's first column, so filling does not
        // depend on the cursor being in the block, and the cursor must not move.
        At(1, 2);
        MarkBlock(c.kind, c.beginLine, c.beginCol, c.endLine, c.endCol);
        // The prompt opens with the last fill character in it; <BkSp> removes that before x is
        // typed.
        Keys("<BkSp>x<Enter>");
        EXPECT_EQ(FillBlock(), 1);
        EXPECT_EQ(Text(), c.filled);
        EXPECT_EQ(LineNo(), 1);
        EXPECT_EQ(Col(), 2);
        EXPECT_TRUE(TextDirty);
        EXPECT_STREQ(FillCharacter, "x");
    }
}

// Each answer becomes the next offer: a bare <Enter> first takes the blank and gives "  c", then
// "-" gives "--c". The last <Enter> fills columns 2 and 3, and the c can only become "-" if the
// dash was remembered.
TEST_F(FillTest, TheLastCharacterIsOfferedAgain)
{
    Lines({"abc"});
    MarkBlock(ColumnBlock, 1, 1, 1, 3);
    EXPECT_STREQ(FillCharacter, " ");
    Keys("<Enter>");
    EXPECT_EQ(FillBlock(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"  c"}));
    Keys("<BkSp>-<Enter>");
    EXPECT_EQ(FillBlock(), 1);
    Keys("<Enter>");
    MarkBlock(ColumnBlock, 1, 2, 1, 4);
    EXPECT_EQ(FillBlock(), 1);
    EXPECT_EQ(Text(), (std::vector<std::string>{"---"}));
}

TEST_F(FillTest, NothingHappensWithoutABlockOrACharacter)
{
    struct Refusal {
        const char* name;
        bool block;
        const char* keys;
    };
    const Refusal refusals[] = {
        {"no block asks nothing", false, "x<Enter>"},
        {"Esc", true, "<Esc>"},
        {"an empty answer", true, "<BkSp><Enter>"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        FreshFile();
        InitFillBlock();
        Lines({"abc"});
        if (r.block)
            MarkBlock(ColumnBlock, 1, 1, 1, 3);
        // The case without a block leaves its keys unread, and the next prompt would take them as
        // its answer.
        backend.keys.clear();
        Keys(r.keys);
        EXPECT_EQ(FillBlock(), 0);
        EXPECT_EQ(Text(), (std::vector<std::string>{"abc"}));
        // Neither Esc nor an empty answer may replace the remembered character.
        EXPECT_STREQ(FillCharacter, " ");
        // With a block the prompt has used up the keys; without one no prompt opens and they are
        // all still queued.
        EXPECT_EQ(backend.keys.empty(), r.block);
    }
}

} // namespace

namespace {

class Utf8FillTest : public SearchFixture {
  protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
};

TEST_F(Utf8FillTest, TheFillCharacterIsOneCharacterOfAnyWidth)
{
    struct Case {
        const char* keys;
        std::string filled;
    };
    // The block spans columns 2 to 6, which is five: é and the block glyph fit five times, 日 twice
    // with one column to spare.
    const Case cases[] = {
        {"\xC3\xA9<Enter>", "a\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                            "g"},
        // Two columns at a time, the odd one left over a blank.
        {"\xE6\x97\xA5<Enter>", "a\xE6\x97\xA5\xE6\x97\xA5 g"},
        // A code page 437 code typed with Alt and the keypad is its glyph's character.
        {"<Char-219><Enter>", "a\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88\xE2\x96\x88g"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        FreshFile();
        Lines({"abcdefg"});
        MarkBlock(ColumnBlock, 1, 2, 1, 7);
        Keys(std::string("<BkSp>") + c.keys);
        EXPECT_EQ(FillBlock(), 1);
        EXPECT_EQ(Text(), std::vector<std::string>{c.filled});
    }
    // Two characters are no fill character.
    FreshFile();
    Lines({"abcdefg"});
    MarkBlock(ColumnBlock, 1, 2, 1, 7);
    // é alone is accepted above although it takes two bytes, so the limit counts characters and
    // not bytes.
    Keys("<BkSp>\xC3\xA9x<Enter>");
    EXPECT_EQ(FillBlock(), 0);
    EXPECT_EQ(Text(), std::vector<std::string>{"abcdefg"});
}

} // namespace

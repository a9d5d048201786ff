/*
 * Checks the number, tab stop and byte helpers on plain values and at their limits, mostly through
 * small tables of input and expected result. The searches share one convention: positions count
 * from 1, and 0 means not found.
 */
#include "base/text_utils.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>

// Leading blanks are skipped and reading ends at the first character that is no digit, so " 12 34"
// gives 12. Text without digits gives 0.
TEST(ParseNumber, ReadsSignedDecimalAndSaturates)
{
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"0", 0},
        {"  \t42abc", 42},
        {"+7", 7},
        {"-20", -20},
        {"40000", 40000}, // a 16-bit reading would give -25536
        {"70000", 70000}, // and this one 4464
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"99999999999999999999999", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-99999999999999999999999", INT32_MIN},
        {"", 0},
        {"-", 0},
        {"abc", 0},
        {" 12 34", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(FormatNumber, WritesDigitsWithoutLeadingZeros)
{
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {65535, "65535"}, {4294967295u, "4294967295"}};
    for (const auto& c : cases) {
        char text[FormatNumberSize];
        // The buffer holds no NUL beforehand, so EXPECT_STREQ passes only if FormatNumber ends the
        // text itself.
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(FormatNumber(c.value, text), int(std::strlen(c.text)));
        EXPECT_STREQ(text, c.text);
    }
}

TEST(NextTabStop, GoesToTheNextMultipleAbove)
{
    EXPECT_EQ(NextTabStop(0, 8), 8);
    EXPECT_EQ(NextTabStop(7, 8), 8);
    // A column already on a stop moves on to the next one.
    EXPECT_EQ(NextTabStop(8, 8), 16);
    EXPECT_EQ(NextTabStop(5, 1), 6);
    EXPECT_EQ(NextTabStop(11, 12), 12);
}

TEST(ByteOperations, CompareAsUnsigned)
{
    const unsigned char low[] = {1, 2, 0x7F};
    const unsigned char high[] = {1, 2, 0x80};
    // As signed chars 0x80 would be -128 and sort below 0x7F.
    EXPECT_EQ(CompareBytes(low, high, 3), -1);
    EXPECT_EQ(CompareBytes(high, low, 3), 1);
    EXPECT_EQ(CompareBytes(low, high, 2), 0);
    EXPECT_EQ(CompareBytes(low, high, 0), 0);
}

TEST(ByteOperations, MoveHandlesOverlapBothWays)
{
    char text[] = "abcdefgh";
    // The target overlaps the end of the source. Copying upwards would read bytes already
    // overwritten and give "abababah".
    MoveBytes(text + 2, text, 5);
    EXPECT_STREQ(text, "ababcdeh");
    MoveBytes(text, text + 3, 5);
    EXPECT_STREQ(text, "bcdehdeh");
    CopyBytes(text, "XY", 2);
    FillBytes(text + 6, '-', 2);
    EXPECT_STREQ(text, "XYdehd--");
}

TEST(ByteOperations, FindByteStopsAtNulAndCount)
{
    EXPECT_EQ(FindByte("abc.def", 7, '.'), 4u);
    EXPECT_EQ(FindByte("abc.def", 3, '.'), 0u);
    // The dot lies within the count of 5 but behind the NUL.
    EXPECT_EQ(FindByte("ab\0.d", 5, '.'), 0u);
    EXPECT_EQ(FindByte("a", 1, 'a'), 1u);
}

TEST(ByteOperations, FindWordGivesOneBasedPosition)
{
    const uint16_t words[] = {5, 0x1234, 9, 0x1234};
    // 0x1234 stands at positions 2 and 4; the first one counts.
    EXPECT_EQ(FindWord(words, 4, 0x1234), 2u);
    EXPECT_EQ(FindWord(words, 4, 9), 3u);
    EXPECT_EQ(FindWord(words, 2, 9), 0u);
    EXPECT_EQ(FindWord(words, 0, 5), 0u);
}

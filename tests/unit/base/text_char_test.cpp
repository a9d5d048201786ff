/*
 * Checks the values a TextChar can hold: a plain code, a cluster of codes, a bad byte and the tail
 * of a wide character. The tests build such values, ask what kind they are and encode them back to
 * bytes.
 */
#include "base/text_char.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The length returned by the encoder sets the end, so a kind that stores no bytes, as WideTail,
// gives an empty string.
std::string Encoded(TextChar c)
{
    uint8_t out[MaxTextCharBytes];
    const int length = EncodeTextChar(c, out);
    return std::string(reinterpret_cast<char*>(out), size_t(length));
}

TEST(TextChar, AClusterIsTheSameValueForTheSameCodes)
{
    const char32_t eAcute[] = {U'e', 0x0301};
    const char32_t eGrave[] = {U'e', 0x0300};
    const TextChar first = MakeCluster(eAcute, 2);
    EXPECT_TRUE(IsCluster(first));
    EXPECT_EQ(MakeCluster(eAcute, 2), first);
    const TextChar other = MakeCluster(eGrave, 2);
    EXPECT_NE(other, first);
    // Stops the test here if the cluster is shorter, as the next line reads its second code.
    ASSERT_EQ(ClusterLength(first), 2);
    EXPECT_EQ(ClusterCodes(first)[1], char32_t(0x0301));
    EXPECT_EQ(BaseOf(first), U'e');
    EXPECT_EQ(Encoded(first), "e\xCC\x81");
    EXPECT_EQ(Encoded(other), "e\xCC\x80");
}

TEST(TextChar, EachKindStandsForItsStoredBytes)
{
    EXPECT_EQ(Encoded(U'a'), "a");
    EXPECT_EQ(Encoded(U'日'), "\xE6\x97\xA5");
    EXPECT_EQ(Encoded(0x01), "\x01");
    EXPECT_EQ(Encoded(BadByte(0xE9)), "\xE9");
    EXPECT_EQ(Encoded(WideTail), "");
    EXPECT_TRUE(IsBadByte(BadByte(0x00)) && IsBadByte(BadByte(0xFF)));
    EXPECT_FALSE(IsBadByte(WideTail) || IsBadByte(0x10FFFF) || IsBadByte(ClusterBase));
    EXPECT_EQ(BadByteValue(BadByte(0x97)), 0x97);
    EXPECT_EQ(BaseOf(BadByte(0x41)), 0u);
    EXPECT_EQ(BaseOf(WideTail), 0u);
    EXPECT_EQ(BaseOf(U'日'), U'日');
}

} // namespace

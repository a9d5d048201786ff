/*
 * Checks UTF-8 decoding, encoding and the scan for runs of ASCII. Well-formed sequences go through
 * the decoder and back through the encoder, malformed ones must give length 0, and runs are
 * measured with the stopping byte at many offsets. The byte strings are passed with an explicit
 * length, so the decoder is told where the input ends.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>
#include <string>

namespace {

int Decode(const std::string& bytes, char32_t& cp)
{
    return DecodeUtf8(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()), cp);
}

TEST(Utf8, WellFormedSequencesOfEveryLength)
{
    struct Case {
        const char* bytes;
        int length;
        char32_t cp;
    };
    // The values lie on both sides of each change of length, as 0x7FF with two bytes and 0x800
    // with three, and on both sides of the surrogates, 0xD7FF and 0xE000. The "z" after one
    // sequence must not be counted.
    const Case cases[] = {
        {"a", 1, U'a'},
        {"\x7F", 1, 0x7F},
        {"\xC2\x80", 2, 0x80},
        {"\xC3\xA9z", 2, U'é'},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xE6\x97\xA5", 3, U'日'},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBB\xBF", 3, 0xFEFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF0\x9F\x98\x80", 4, 0x1F600},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
    };
    for (const Case& c : cases) {
        char32_t cp = 0;
        EXPECT_EQ(Decode(c.bytes, cp), c.length) << c.bytes;
        EXPECT_EQ(cp, c.cp) << c.bytes;
        uint8_t out[MaxUtf8Length];
        ASSERT_EQ(EncodeUtf8(c.cp, out), c.length);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), size_t(c.length)),
                  std::string(c.bytes, size_t(c.length)));
        EXPECT_EQ(Utf8Length(c.cp), c.length);
    }
}

TEST(Utf8, BytesThatStartNoWellFormedSequence)
{
    const std::string cases[] = {
        "\x80",             // a continuation byte alone
        "\xBF",             //
        "\xC0\x80",         // overlong forms
        "\xC1\xBF",         //
        "\xE0\x9F\xBF",     //
        "\xF0\x8F\xBF\xBF", //
        "\xED\xA0\x80",     // a surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xF5\x80\x80\x80", // lead bytes no sequence has
        "\xFF",             //
        "\xC3",             // cut short
        "\xE6\x97",         //
        "\xE6\x97z",        // a sequence broken by ASCII
        "\xC3\xC3\xA9",     // a lead byte where a continuation belongs
        "\xE9t\xE9",        // Latin-1
    };
    for (const std::string& bytes : cases) {
        // A value that no case encodes: finding it unchanged shows that a failed decode leaves the
        // output alone.
        char32_t cp = 0x1234;
        EXPECT_EQ(Decode(bytes, cp), 0) << testing::PrintToString(bytes);
        EXPECT_EQ(cp, 0x1234u);
    }
    char32_t cp = 0;
    // Empty input may come with a null pointer, since there is no byte to read.
    EXPECT_EQ(DecodeUtf8(nullptr, 0, cp), 0);
}

TEST(Utf8, AsciiRunsEndAtTheFirstByteBeyondAsciiWhereverItStands)
{
    const auto run = [](const std::string& bytes, bool stopAtTab) {
        return AsciiRun(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()),
                        stopAtTab);
    };
    const std::string after(20, 'z');
    // Lengths 0 to 24 put the stopping byte at each place within a group of eight, and behind up
    // to three whole groups.
    for (int n = 0; n <= 24; ++n) {
        const std::string ascii(size_t(n), 'a');
        EXPECT_EQ(run(ascii, true), n);
        EXPECT_EQ(run(ascii + "\xC3\xA9" + after, true), n);
        EXPECT_EQ(run(ascii + "\x80" + after, false), n);
        EXPECT_EQ(run(ascii + "\t" + after, true), n);
        // With stopAtTab false the tab is counted like other ASCII: n letters, the tab and the 20
        // letters after it.
        EXPECT_EQ(run(ascii + "\t" + after, false), n + 1 + int(after.size()));
        EXPECT_EQ(run(ascii + "\x7F\x01" + after, true), n + 2 + int(after.size()));
        // The stop among the last bytes, after the last whole eight.
        EXPECT_EQ(run(ascii + "\xC3\xA9", true), n);
        EXPECT_EQ(run(ascii + "\tb", true), n);
        EXPECT_EQ(run(ascii + "\x08\x09", true), n + 1);
        // Bytes one off a tab, either side of one.
        EXPECT_EQ(run(ascii + "\x08\x0A\t\x08\x0A" + after, true), n + 2);
        EXPECT_EQ(run(ascii + "\x08\x0A\x08" + after, true), n + 3 + int(after.size()));
    }
}

} // namespace

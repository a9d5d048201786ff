/*
 * Feeds bytes to SplitChunk and checks the lines it hands to a store callback, the count of forced
 * cuts and the kind of line end seen. SplitInChunks plays the part of the file reader:
 * LineSplitState lives across its calls and carries an unfinished line from one chunk into the
 * next. The limits for the size of a read are checked as well.
 */
#include "base/settings.h"
#include "files/line_splitter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Split {
    std::vector<std::string> lines;
    // Counts cuts, not lines: 1300 bytes become 512 + 512 + 276, which is 2.
    size_t longLineSplits;
    int8_t lineEnds;
};

// Reads `bytes` as the reader does, `chunk` new bytes at a time behind the
// carry; the last chunk is the end of the file.
Split SplitInChunks(const std::string& bytes, size_t chunk, bool utf8 = false)
{
    LineSplitState state;
    state.utf8 = utf8;
    Split result;
    // Copies the text, because the data it points into is gone after each round. Returning true
    // asks for more lines.
    auto store = [&](const uint8_t* text, size_t length) {
        result.lines.emplace_back(reinterpret_cast<const char*>(text), length);
        return true;
    };
    size_t offset = 0;
    do {
        const size_t count = std::min(chunk, bytes.size() - offset);
        std::string data(reinterpret_cast<const char*>(state.carry), state.carryLength);
        data += bytes.substr(offset, count);
        offset += count;
        // An empty file still gets one call with end set, as 0 bytes are fewer than any chunk.
        const bool end = count < chunk || offset == bytes.size();
        SplitChunk(reinterpret_cast<const uint8_t*>(data.data()), data.size(), end, state, store);
        if (end)
            break;
    } while (true);
    result.longLineSplits = state.longLineSplits;
    result.lineEnds = state.lineEnds;
    return result;
}

using Lines = std::vector<std::string>;

const std::string X512(512, 'x');

} // namespace

TEST(LineSplitter, CutsBytesIntoLines)
{
    // One 0x1A as the very last byte is dropped, and a second one before it stays as text. A CR
    // counts as part of a line end only right before an LF; elsewhere it is text and takes up room
    // in the line.
    const struct {
        std::string bytes;
        Lines lines;
        size_t splits;
        int8_t lineEnds;
    } cases[] = {
        {"abc\r\ndef\nghi", {"abc", "def", "ghi"}, 0, CrLfLineEnds},
        {"abc\r\n\x1A", {"abc"}, 0, CrLfLineEnds},
        {"abc\x1A", {"abc"}, 0, NoLineEndSeen},
        {"abc\x1A\x1A", {"abc\x1A"}, 0, NoLineEndSeen},
        {"a\x1A"
         "b\n",
         {"a\x1A"
          "b"},
         0,
         LfLineEnds},
        {"a\rb\n", {"a\rb"}, 0, LfLineEnds},
        {"a\rb\rc", {"a\rb\rc"}, 0, NoLineEndSeen},
        {"one\ntwo\n", {"one", "two"}, 0, LfLineEnds},
        {"\n\n", {"", ""}, 0, LfLineEnds},
        {"\r\n", {""}, 0, CrLfLineEnds},
        {"", {}, 0, NoLineEndSeen},
        {"\x1A", {}, 0, NoLineEndSeen},
        {std::string("a\0b\tc  \n", 8), {std::string("a\0b\tc  ", 7)}, 0, LfLineEnds},
        {X512 + "\n", {X512}, 0, LfLineEnds},
        {X512 + "\r\n", {X512}, 0, CrLfLineEnds},
        {X512, {X512}, 0, NoLineEndSeen},
        {X512 + "y\n", {X512, "y"}, 1, LfLineEnds},
        {X512 + "y", {X512, "y"}, 1, NoLineEndSeen},
        {X512 + "\r", {X512, "\r"}, 1, NoLineEndSeen},
        {std::string(1300, 'z') + "\n",
         {std::string(512, 'z'), std::string(512, 'z'), std::string(276, 'z')},
         2,
         LfLineEnds},
    };
    for (const auto& c : cases) {
        // A boundary anywhere must give the same lines: every chunk size from
        // one byte up to the whole file.
        for (size_t chunk = 1; chunk <= c.bytes.size() + 1; ++chunk) {
            // Chunk sizes run to one past the length, so that the empty file gets a round too,
            // with chunk 1.
            const Split split = SplitInChunks(c.bytes, chunk);
            ASSERT_EQ(split.lines, c.lines) << "chunk " << chunk << " of " << c.bytes.size();
            ASSERT_EQ(split.longLineSplits, c.splits) << "chunk " << chunk;
            ASSERT_EQ(split.lineEnds, c.lineEnds) << "chunk " << chunk;
        }
    }
}

TEST(LineSplitter, CarriesAnUnfinishedLineWithItsCr)
{
    LineSplitState state;
    Lines lines;
    auto store = [&](const uint8_t* text, size_t length) {
        lines.emplace_back(reinterpret_cast<const char*>(text), length);
        return true;
    };
    // The full line cannot be cut yet: an LF next would make the CR part of its line end, anything
    // else would make it text beyond 512. So 513 bytes are carried.
    const std::string first = "ab\n" + X512 + "\r";
    ASSERT_TRUE(SplitChunk(reinterpret_cast<const uint8_t*>(first.data()), first.size(), false,
                           state, store));
    EXPECT_EQ(lines, (Lines{"ab"}));
    EXPECT_EQ(state.carryLength, MaxCarryLength);
    EXPECT_EQ(state.carry[512], '\r');
}

TEST(LineSplitter, StopsWhenALineCannotBeStored)
{
    LineSplitState state;
    int stored = 0;
    // True for the first line, false for the second; "c" must then never be offered.
    auto store = [&](const uint8_t*, size_t) { return ++stored < 2; };
    const std::string bytes = "a\nb\nc\n";
    EXPECT_FALSE(SplitChunk(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), true,
                            state, store));
    EXPECT_EQ(stored, 2);
}

TEST(ReadChunkParagraphs, TakesTheSmallestLimit)
{
    // The results fit the least of three values: a quarter of the first argument, the second
    // argument, and 3840. For 4000 and 3000 that is 4000 / 4 = 1000.
    EXPECT_EQ(ReadChunkParagraphs(100000, 50000), 3840u);
    EXPECT_EQ(ReadChunkParagraphs(4000, 3000), 1000u);
    EXPECT_EQ(ReadChunkParagraphs(100000, 200), 200u);
    EXPECT_EQ(ReadChunkParagraphs(128, 128), 32u);
    EXPECT_EQ(ReadChunkParagraphs(0, 0), 0u);
}

namespace {

std::string Repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

} // namespace

// Under utf8 a line holds 512 columns of characters, so it may have more
// bytes, and it is never cut inside a character.
TEST(LineSplitter, Utf8LinesAreCutByColumnsBetweenCharacters)
{
    InitSettings();
    Settings.Encoding = EncodingUtf8;
    // Two bytes in one column; the next one is three bytes in two columns. An x and 256 wide
    // characters take 513 columns, so the cut falls after 1 + 255 * 2 = 511 and column 512 stays
    // unused.
    const std::string e = "\xC3\xA9";
    const std::string wide = "\xE6\x97\xA5";
    const struct {
        const char* what;
        std::string bytes;
        Lines lines;
        size_t splits;
    } cases[] = {
        {"600 bytes in 300 columns", Repeated(e, 300) + "\nz\n", {Repeated(e, 300), "z"}, 0},
        {"512 columns of two bytes", Repeated(e, 512) + "\n", {Repeated(e, 512)}, 0},
        {"513 columns", Repeated(e, 513) + "\n", {Repeated(e, 512), e}, 1},
        {"wide: 600 columns",
         Repeated(wide, 300) + "\n",
         {Repeated(wide, 256), Repeated(wide, 44)},
         1},
        {"a wide character across column 512",
         Repeated("x", 1) + Repeated(wide, 256) + "\n",
         {Repeated("x", 1) + Repeated(wide, 255), wide},
         1},
        {"no line end at the file's end", Repeated(e, 600), {Repeated(e, 512), Repeated(e, 88)}, 1},
        {"bad bytes are a column each",
         std::string(600, '\xE9') + "\n",
         {std::string(512, '\xE9'), std::string(88, '\xE9')},
         1},
    };
    for (const auto& c : cases) {
        for (size_t chunk : {size_t(3000), size_t(2100), size_t(4096)}) {
            const Split split = SplitInChunks(c.bytes, chunk, true);
            EXPECT_EQ(split.lines, c.lines) << c.what << ", chunk " << chunk;
            EXPECT_EQ(split.longLineSplits, c.splits) << c.what << ", chunk " << chunk;
        }
    }
    // Puts the global encoding back for later tests. The loop uses EXPECT, so a failed row does
    // not return before this.
    InitSettings();
}

#include "text/line_columns.h"
#include "text_test_support.h"

#include <string>
#include <vector>

namespace {

using namespace text_test;

class LineColumns : public TextStore {
  protected:
    void SetUp() override
    {
        TextStore::SetUp();
        Settings.Encoding = EncodingUtf8;
        MakeFile("a.txt", {});
    }
    std::vector<TextChar> Columns(const std::string& bytes, int limit = MaxLineLength)
    {
        std::vector<TextChar> columns(MaxLineLength);
        const int count = StoredToColumns(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          int(bytes.size()), columns.data(), limit);
        columns.resize(size_t(count));
        return columns;
    }
    std::string Stored(const std::vector<TextChar>& columns)
    {
        const StoredPiece piece = StoredFormOf(columns.data(), int(columns.size()));
        return std::string(reinterpret_cast<const char*>(piece.text), size_t(piece.length));
    }
};

// What one column holds, for a table: a code point, a tail, a bad byte or a
// cluster's code points.
std::u32string Kind(TextChar c)
{
    if (c == WideTail)
        return U"<tail>";
    if (IsBadByte(c))
        return U"<bad " + std::u32string(1, char32_t('0' + BadByteValue(c) % 10)) + U">";
    if (IsCluster(c))
        return std::u32string(ClusterCodes(c), size_t(ClusterLength(c)));
    return std::u32string(1, char32_t(c));
}

TEST_F(LineColumns, EachKindOfCharacterTakesItsColumns)
{
    // a, é, €, 日, e + U+0301, 😀, the Latin-1 byte E9h, a cut-off 日, z.
    const std::string line = "a\xC3\xA9\xE2\x82\xAC\xE6\x97\xA5"
                             "e\xCC\x81\xF0\x9F\x98\x80\xE9\xE6\x97z";
    const std::vector<std::u32string> expected = {
        U"a", U"é",      U"€",       U"日",      U"<tail>",  U"e\u0301",
        U"😀", U"<tail>", U"<bad 3>", U"<bad 0>", U"<bad 1>", U"z",
    };
    std::vector<std::u32string> kinds;
    for (TextChar c : Columns(line))
        kinds.push_back(Kind(c));
    EXPECT_EQ(kinds, expected);
}

TEST_F(LineColumns, AnyBytesComeBackAsTheyWere)
{
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        if (b != '\t')
            everyByte += char(b);
    const std::string cases[] = {
        "plain ASCII",
        "caf\xE9 na\xEFve",                       // Latin-1
        everyByte,                                // a binary file's line
        "\xE6\x97",                               // a sequence cut at a split
        "\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80", // overlong, surrogate, beyond U+10FFFF
        "\xEF\xBB\xBFtext",                       // a byte-order mark inside a line
        "e\xCC\x81\xCC\x88\xCC\xA3",              // a character with three marks
        "\xCC\x81start",                          // a mark with no character before it
        "\xC2\x85\xC2\x9F",                       // C1 control characters
        "\x01\x7F\x1B",                           // C0 and DEL
        std::string(1, 'x') + std::string(40, '\xCC') + "\x81", // marks broken up
    };
    for (const std::string& bytes : cases) {
        EXPECT_EQ(Stored(Columns(bytes)), bytes) << testing::PrintToString(bytes);
        Settings.Encoding = EncodingCp437;
        EXPECT_EQ(Stored(Columns(bytes)), bytes) << testing::PrintToString(bytes);
        Settings.Encoding = EncodingUtf8;
    }
    // More marks than a cluster holds: the rest start a column of their own.
    std::string marked = "e";
    for (int i = 0; i < MaxClusterLength + 3; ++i)
        marked += "\xCC\x81";
    const std::vector<TextChar> columns = Columns(marked);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(ClusterLength(columns[0]), MaxClusterLength);
    EXPECT_EQ(ClusterLength(columns[1]), 4);
    EXPECT_EQ(Stored(columns), marked);
}

TEST_F(LineColumns, TabStopsCountColumnsNotBytes)
{
    CurrentBuffer.PhysicalTabWidth = 4;
    EXPECT_EQ(Columns("\xE6\x97\xA5\tx").size(), 5u);             // 日 is 2, the tab reaches 4
    EXPECT_EQ(Columns("\xC3\xA9\xC3\xA9\ty").size(), 5u);         // é é take 2
    EXPECT_EQ(Columns("\xE6\x97\xA5\xE6\x97\xA5\tz").size(), 9u); // 4 columns: a whole stop
    Settings.TabsExpand = 0;
    EXPECT_EQ(Columns("\xE6\x97\xA5\tx").size(), 4u);
    EXPECT_EQ(Stored(Columns("\xE6\x97\xA5\tx")), "\xE6\x97\xA5\tx");
}

TEST_F(LineColumns, AWideCharacterWithoutRoomForItsTailEndsTheLine)
{
    EXPECT_EQ(Columns("ab\xE6\x97\xA5", 3).size(), 2u);
    EXPECT_EQ(Columns("ab\xE6\x97\xA5", 4).size(), 4u);
}

TEST_F(LineColumns, StoredBytesStopBeforeACharacterThatDoesNotFit)
{
    const std::vector<TextChar> columns = Columns("a\xE6\x97\xA5z");
    uint8_t out[8];
    EXPECT_EQ(ColumnsToStored(columns.data(), int(columns.size()), out, 3), 1);
    EXPECT_EQ(ColumnsToStored(columns.data(), int(columns.size()), out, 4), 4);
    EXPECT_EQ(ColumnsToStored(columns.data(), int(columns.size()), out, 5), 5);
}

TEST_F(LineColumns, CodePage437CodesAndTheirCharacters)
{
    struct Case {
        uint8_t code;
        TextChar utf8;
    };
    // The glyph's character, except the control codes below 20h.
    const Case cases[] = {{'a', 'a'},   {0x82, U'é'}, {0xDB, U'█'}, {0x7F, U'⌂'},
                          {0x01, 0x01}, {0x1B, 0x1B}, {0xC4, U'─'}, {0xFF, 0xA0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnOfCp437(c.code), c.utf8) << int(c.code);
        EXPECT_EQ(Cp437OfColumn(c.utf8), c.code) << int(c.code);
        Settings.Encoding = EncodingCp437;
        EXPECT_EQ(ColumnOfCp437(c.code), c.code);
        EXPECT_EQ(Cp437OfColumn(c.code), c.code);
        Settings.Encoding = EncodingUtf8;
    }
    EXPECT_EQ(Cp437OfColumn(U'日'), -1);
    EXPECT_EQ(Cp437OfColumn(BadByte(0x82)), -1);
}

TEST_F(LineColumns, CharacterStartsAndBytes)
{
    const std::vector<TextChar> columns = Columns("a\xE6\x97\xA5z");
    const int count = int(columns.size());
    EXPECT_EQ(CharStart(columns.data(), count, 1), 1);
    EXPECT_EQ(CharStart(columns.data(), count, 2), 2);
    EXPECT_EQ(CharStart(columns.data(), count, 3), 2);
    EXPECT_EQ(CharStart(columns.data(), count, 4), 4);
    const auto* text = reinterpret_cast<const uint8_t*>("e\xCC\x81\xE9!");
    EXPECT_EQ(CharBytesAt(text, 5), 3);
    EXPECT_EQ(CharBytesAt(text + 3, 2), 1);
    EXPECT_EQ(CharBytesAt(text, 0), 0);
}

// Long stretches of ASCII are taken in blocks: a character beyond them reads
// the same at every place in the line, a mark goes with the letter before
// it, a tab reaches its stop, and the stored form comes back whole.
TEST_F(LineColumns, CharactersAmidLongAsciiReadAsAlone)
{
    CurrentBuffer.PhysicalTabWidth = 4;
    const std::string ascii(40, 'x');
    struct Piece {
        const char* bytes;
        size_t columns; // the columns it adds to the line
    };
    // é, 日, a Latin-1 byte, a combining mark, 😀, é with a mark, a C1
    // control, a cut-off é.
    const Piece pieces[] = {{"\xC3\xA9", 1}, {"\xC3\xA9\xCC\x81", 1}, {"\xC2\x85", 1},
                            {"\xC3", 1},     {"\xE6\x97\xA5", 2},     {"\xE9", 1},
                            {"\xCC\x81", 0}, {"\xF0\x9F\x98\x80", 2}};
    for (const Piece& piece : pieces) {
        // The piece read after one letter, alone.
        const std::vector<TextChar> alone = Columns(std::string("x") + piece.bytes);
        ASSERT_EQ(alone.size(), 1 + piece.columns) << piece.bytes;
        for (size_t at = 1; at <= ascii.size(); ++at) {
            const std::string line = ascii.substr(0, at) + piece.bytes + ascii.substr(at);
            std::vector<TextChar> expected(at - 1, 'x');
            expected.insert(expected.end(), alone.begin(), alone.end());
            expected.insert(expected.end(), ascii.size() - at, 'x');
            EXPECT_EQ(Columns(line), expected) << testing::PrintToString(line);
            EXPECT_EQ(Stored(expected), line) << testing::PrintToString(line);
        }
    }
    for (int at = 0; at <= 40; ++at) {
        const std::string line = ascii.substr(0, size_t(at)) + "\t" + ascii.substr(size_t(at));
        EXPECT_EQ(int(Columns(line).size()), (at / 4 + 1) * 4 + 40 - at) << at;
        EXPECT_EQ(int(Columns(line, at).size()), at);
    }
}

TEST_F(LineColumns, StoredAsciiStopsAtTheRoomGivenAroundATwoByteCharacter)
{
    const std::string ascii(40, 'x');
    for (int at = 0; at <= 40; ++at) {
        const std::vector<TextChar> columns =
            Columns(ascii.substr(0, size_t(at)) + "\xC3\xA9" + ascii.substr(size_t(at)));
        for (int room = 0; room <= 42; ++room) {
            uint8_t out[42];
            // All that fits, but for the é where only its first byte would.
            EXPECT_EQ(ColumnsToStored(columns.data(), int(columns.size()), out, room),
                      room == at + 1 ? at : room)
                << at << " " << room;
        }
    }
}

} // namespace

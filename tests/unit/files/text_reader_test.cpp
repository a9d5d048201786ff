// Reading under utf8 and writing back: no byte of a line that was not
// edited changes, whatever the bytes are (a last line without its line end
// gets one, as under cp437).
#include "file_commands_fixture.h"

#include <string>

namespace {

class Utf8Files : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        Settings.Encoding = EncodingUtf8;
    }
    // Opens the file holding `bytes`, types "*" over the first character of
    // line 1 and saves: what is on the disk then.
    std::string EditAndSave(const std::string& bytes)
    {
        WriteFile(dir / "a.txt", bytes);
        EXPECT_EQ(Open({"a.txt"}), 0);
        Change();
        EXPECT_EQ(Run(CommandId::SaveFile), 1);
        const std::string saved = ReadFile(dir / "a.txt");
        Run(CommandId::QuitNow);
        return saved;
    }
};

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\n')
            bytes += char(b);
    return bytes;
}

TEST_F(Utf8Files, AnyFileIsWrittenBackAsItWasRead)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"Latin-1", "xcaf\xE9 na\xEFve\nd\xE9j\xE0 vu\n"},
        {"binary", "x\n" + EveryByte() + "\n\x1A" + std::string(1, '\0') + "\x01\r\x7F\n" +
                       EveryByte() + "\n"},
        {"a sequence cut off at the line's end", "x\n\xE6\x97\n"},
        {"CR LF line ends", "x\r\n\xC3\xA9\r\n\xE6\x97\xA5\r\n"},
        {"more bytes than 512 in 300 columns", "x\n" +
                                                   [] {
                                                       std::string line;
                                                       for (int i = 0; i < 300; ++i)
                                                           line += "\xC3\xA9";
                                                       return line;
                                                   }() +
                                                   "\n"},
        {"marks, wide characters, emoji", "x\ne\xCC\x81 \xE6\x97\xA5\xF0\x9F\x98\x80\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditAndSave(c.bytes), "*" + c.bytes.substr(1)) << c.what;
        EXPECT_TRUE(backend.boxes.empty()) << c.what;
    }
}

TEST_F(Utf8Files, AByteOrderMarkIsKeptButIsNoText)
{
    const std::string bom = "\xEF\xBB\xBF";
    WriteFile(dir / "a.txt", bom + "first\nsecond\n");
    ASSERT_EQ(Open({"a.txt"}), 0);
    EXPECT_EQ(text_test::CurrentText(), "first");
    Change();
    ASSERT_EQ(Run(CommandId::SaveFile), 1);
    EXPECT_EQ(ReadFile(dir / "a.txt"), bom + "*irst\nsecond\n");
    // A block written elsewhere is text alone.
    ASSERT_EQ(Run(CommandId::MarkLine), 1);
    ASSERT_EQ(Run(CommandId::WriteBlock, "b.txt<Enter>"), 1);
    EXPECT_EQ(ReadFile(dir / "b.txt"), "*irst\n");
    // Under cp437 the mark is three bytes of text, as any others.
    Run(CommandId::QuitNow);
    Settings.Encoding = EncodingCp437;
    ASSERT_EQ(Open({"a.txt"}), 0);
    EXPECT_EQ(text_test::CurrentText(), bom + "*irst");
}

TEST_F(Utf8Files, ALineOfMoreThan512ColumnsIsSplitBetweenCharacters)
{
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "\xE6\x97\xA5"; // 600 columns
    WriteFile(dir / "a.txt", wide + "\n");
    ASSERT_EQ(Open({"a.txt"}), 0);
    EXPECT_EQ(backend.boxes, (Texts{"Long lines split"}));
    const Texts lines = text_test::Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], wide.substr(0, 256 * 3));
    EXPECT_EQ(lines[1], wide.substr(256 * 3));
    EXPECT_EQ(CurrentLine.length, 512);
}

} // namespace

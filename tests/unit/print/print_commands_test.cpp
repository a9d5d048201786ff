// Printing: pages, margins, blocks, Escape, printer failures, the prompts.

#include "print/print_commands.h"
#include "print/printer.h"
#include "scratch_directory.h"
#include "screen_fixture.h"
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_node.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The printer is a plain file in a scratch directory, so a test can read back exactly what was
// printed.
class PrintTest : public ScreenFixture {
  protected:
    ScratchDirectory dir;

    void SetUp() override
    {
        // The base set-up runs first, so that nothing in it can overwrite the printer name set
        // next.
        ScreenFixture::SetUp();
        PrintTo("printer");
    }

    void PrintTo(const std::string& name)
    {
        std::strcpy(Settings.PrinterFile, (dir / name).c_str());
    }

    // Each new line is created after the current record and then stepped onto, which keeps the
    // lines in the order given. Lengths are passed along, so bytes such as E9h go in as they are.
    void Fill(const std::vector<std::string>& lines)
    {
        CurrentBuffer.Loaded = 1;
        for (const std::string& line : lines) {
            ASSERT_NE(NodeCreateAfter(uint16_t(line.size()),
                                      reinterpret_cast<const uint8_t*>(line.data()),
                                      CurrentBufferRecord),
                      NullAddr);
            ASSERT_TRUE(LineNext());
        }
        LineGoto(1);
        LoadLine();
    }

    void FillNumbered(int count)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i)
            lines.push_back("line " + std::to_string(i));
        Fill(lines);
    }

    std::string Printed(const std::string& name = "printer")
    {
        // Binary mode keeps each CR LF as two bytes. A file that does not exist reads as an empty
        // string, so a test that cares about the difference must check for the file itself.
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// The printed text as its pieces: "FF" for a form feed, each line's text
// (an empty line for a lone CR LF) otherwise.
std::vector<std::string> Pieces(const std::string& printed)
{
    // For example, "a", CR LF, form feed, "b", CR LF gives a, FF, b. Text directly before a form
    // feed is held until the next CR LF, and text after the last CR LF is not returned.
    std::vector<std::string> pieces;
    std::string line;
    for (size_t i = 0; i < printed.size(); ++i) {
        if (printed[i] == '\f') {
            pieces.push_back("FF");
        } else if (printed.compare(i, 2, "\r\n") == 0) {
            pieces.push_back(line);
            line.clear();
            ++i;
        } else {
            line += printed[i];
        }
    }
    return pieces;
}

// Where the form feeds fall: the number of pieces before each.
std::vector<size_t> FormFeedPlaces(const std::vector<std::string>& pieces)
{
    // The index of a form feed equals the number of pieces before it, earlier form feeds included.
    // Two pages of 60 lines give 60 and 121.
    std::vector<size_t> places;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == "FF")
            places.push_back(i);
    return places;
}

TEST_F(PrintTest, PagesFollowThePageLengthAndMargins)
{
    struct Case {
        uint16_t length, top, bottom;
        int lines;
        std::vector<size_t> formFeeds; // piece indexes
        size_t pieces;
    };
    const Case cases[] = {
        // 60 lines, FF, 60 lines, FF, 10 lines, the final FF.
        {60, 0, 0, 130, {60, 121, 132}, 133},
        // 3 empty lines and 60 text lines a page.
        {66, 3, 3, 61, {63, 68}, 69},
        // No body: no paging, no top margin; the final FF only.
        {60, 30, 30, 70, {70}, 71},
    };
    for (const Case& c : cases) {
        // Each case needs an empty buffer and fresh settings. The scratch directory outlives the
        // restart, so every case prints to a file of its own.
        ScreenFixture::TearDown();
        ScreenFixture::SetUp();
        PrintTo("printer" + std::to_string(c.lines));
        FillNumbered(c.lines);
        Settings.PrinterPageLength = c.length;
        Settings.PrinterTopMargin = c.top;
        Settings.PrinterBottomMargin = c.bottom;
        EXPECT_EQ(PrintAllCommand(), 1);
        const std::vector<std::string> pieces =
            Pieces(Printed("printer" + std::to_string(c.lines)));
        EXPECT_EQ(FormFeedPlaces(pieces), c.formFeeds) << c.length << "/" << c.top;
        EXPECT_EQ(pieces.size(), c.pieces) << c.length << "/" << c.top;
        if (c.length == 66) {
            EXPECT_EQ(pieces[0], "");
            EXPECT_EQ(pieces[c.top], "line 1");
            // Piece 63 is the form feed, so piece 64 is the first line of the second page's top
            // margin.
            EXPECT_EQ(pieces[64], "");
        }
    }
}

TEST_F(PrintTest, TheLeftMarginGoesBeforeEveryLineEvenAnEmptyOne)
{
    Fill({"a", "", "b\tc"});
    Settings.PrinterLeftMargin = 5;
    Settings.PrintFinalFormfeed = 0;
    EXPECT_EQ(PrintAllCommand(), 1);
    // Tab stops count from the start of the text and not from the margin: b is in column 1 and c
    // in column 9, with seven spaces between them.
    EXPECT_EQ(Printed(), "     a\r\n     \r\n     b       c\r\n");
}

TEST_F(PrintTest, AFormFeedInTheTextStartsAPageWithItsTopMargin)
{
    Fill({"x\fy", "line 1", "line 2", "line 3"});
    Settings.PrinterPageLength = 4;
    Settings.PrinterTopMargin = 1;
    Settings.PrintFinalFormfeed = 0;
    // Line 1 is "x\fy": the form feed's line does not count on the new page,
    // so its page holds it and three more lines before the page's FF.
    EXPECT_EQ(PrintAllCommand(), 1);
    EXPECT_EQ(Printed(), "\r\nx\f\r\ny\r\nline 1\r\nline 2\r\nline 3\r\n\f\r\n");
}

TEST_F(PrintTest, AColumnBlockPrintsItsColumnsAndTheCursorLineStays)
{
    Fill({"0123456789abcdefghijXYZ", "short", "0123456789abcde"});
    MoveToLine(3);
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = 1;
    BlockEndLine = 3;
    BlockBeginCol = 11;
    // The end column is not part of the block: 11 to 21 prints the ten columns 11 to 20. The line
    // "short" ends before column 11 and still gives an empty line.
    BlockEndCol = 21;
    Settings.PrintFinalFormfeed = 0;
    EXPECT_EQ(PrintBlockCommand(), 1);
    EXPECT_EQ(Printed(), "abcdefghij\r\n\r\nabcde\r\n");
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3);
}

TEST_F(PrintTest, ACharacterBlockEndingInColumnOneLeavesItsLastLineOut)
{
    Fill({"first", "second", "third"});
    BlockBufferId = CurrentBuffer.id;
    BlockKind = CharBlock;
    BlockBeginLine = 1;
    BlockBeginCol = 3;
    BlockEndLine = 3;
    BlockEndCol = 1;
    Settings.PrintFinalFormfeed = 0;
    EXPECT_EQ(PrintBlockCommand(), 1);
    EXPECT_EQ(Printed(), "rst\r\nsecond\r\n");
}

TEST_F(PrintTest, UnderUtf8ThePrinterGetsTheBytesOfTheCharacters)
{
    Settings.Encoding = EncodingUtf8;
    // 日 takes two columns, so the tab reaches column 9; the bad byte E9h
    // and the accent that goes with its e are printed as they are stored.
    Fill({"\xE6\x97\xA5\tb\xE9", "e\xCC\x81x", "a\xE6\x97\xA5z"});
    Settings.PrintFinalFormfeed = 0;
    EXPECT_EQ(PrintAllCommand(), 1);
    EXPECT_EQ(Printed(), "\xE6\x97\xA5      b\xE9\r\ne\xCC\x81x\r\na\xE6\x97\xA5z\r\n");
    // A column block whose edges fall inside 日 prints the whole of it.
    PrintTo("block");
    BlockBufferId = CurrentBuffer.id;
    BlockKind = ColumnBlock;
    BlockBeginLine = BlockEndLine = 3;
    // In the third line a is column 1 and 日 columns 2 and 3. The block holds column 3 alone, the
    // right half of 日.
    BlockBeginCol = 3;
    BlockEndCol = 4;
    EXPECT_EQ(PrintBlockCommand(), 1);
    EXPECT_EQ(Printed("block"), "\xE6\x97\xA5\r\n");
}

TEST_F(PrintTest, NoBlockInThisFilePrintsNothing)
{
    FillNumbered(2);
    BlockBufferId = CurrentBuffer.id + 100;
    BlockKind = LineBlock;
    BlockBeginLine = 1;
    BlockEndLine = 2;
    EXPECT_EQ(PrintBlockCommand(), 0);
    // The printer must not even be opened, since opening it could leave an empty file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "printer"));
}

TEST_F(PrintTest, EscapeStopsAfterTheLineWithoutTheFinalFormFeed)
{
    FillNumbered(5);
    backend.watchedRow = StatusScreenRow();
    Keys("x<Esc>");
    EXPECT_EQ(PrintAllCommand(), 0);
    // The "x" was taken on line 1, the Escape before line 2.
    EXPECT_EQ(Printed(), "line 1\r\n");
    ASSERT_FALSE(backend.seen.empty());
    EXPECT_NE(backend.seen[0].find("Press ESCape to stop"), std::string::npos);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
}

TEST_F(PrintTest, APrinterThatCannotBeHadIsOneErrorAndNothingElse)
{
    FillNumbered(3);
    MoveToLine(2);
    PrintTo("missing/printer");
    backend.watchedRow = 2;
    Keys("<Esc>x");
    EXPECT_EQ(PrintAllCommand(), 0);
    ASSERT_EQ(backend.seen.size(), 1u);
    EXPECT_NE(backend.seen[0].find("Printer error."), std::string::npos);
    // The Escape closes the error box and the x is still waiting. A second box or a key check for
    // a line would have taken it too.
    EXPECT_EQ(backend.keys.size(), 1u);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 2);
}

TEST_F(PrintTest, TheSpoolerGetsTheTextAndItsFailureIsAPrinterError)
{
    FillNumbered(2);
    // With no printer file named, the text goes to the standard input of PrinterCommand, here a
    // cat that stores it.
    Settings.PrinterFile[0] = 0;
    Settings.PrintFinalFormfeed = 0;
    const std::string spooled = dir / "spooled";
    std::snprintf(Settings.PrinterCommand, sizeof Settings.PrinterCommand, "cat > '%s'",
                  spooled.c_str());
    EXPECT_EQ(PrintAllCommand(), 1);
    EXPECT_EQ(Printed("spooled"), "line 1\r\nline 2\r\n");

    struct Case {
        const char* command;
    };
    // The first command quits without reading, the second cannot be started, and the third reads
    // all the text and fails only at its end. So the failure can show while writing or not until
    // the command is closed.
    const Case failing[] = {{"exit 3"}, {"/nonexistent/lpr"}, {"cat >/dev/null; false"}};
    for (const Case& c : failing) {
        std::strcpy(Settings.PrinterCommand, c.command);
        // The run takes a waiting key on each of its two lines; whenever the
        // failure shows, its box ends with the Escape.
        Keys("x y <Esc>");
        EXPECT_EQ(PrintAllCommand(), 0) << c.command;
        EXPECT_TRUE(backend.keys.empty()) << c.command;
        // A lone form feed prints no lines and so takes no keys on the way. The one Escape is for
        // the error box.
        Keys("<Esc>");
        EXPECT_EQ(SendFormfeedCommand(), 0) << c.command;
        EXPECT_TRUE(backend.keys.empty()) << c.command;
    }
}

TEST_F(PrintTest, AFormFeedAlone)
{
    EXPECT_EQ(SendFormfeedCommand(), 1);
    EXPECT_EQ(SendFormfeedCommand(), 1);
    // The second form feed comes after the first, so printing adds to an existing printer file and
    // does not replace it.
    EXPECT_EQ(Printed(), "\f\f");
}

TEST_F(PrintTest, ThePromptsTake0To200AndLeaveTheSettingOtherwise)
{
    struct Case {
        int16_t (*command)();
        uint16_t* setting;
        const char* keys;
        int16_t result;
        uint16_t value;
    };
    const Case cases[] = {
        {SetPrintPageLengthCommand, &Settings.PrinterPageLength, "250<Enter>", 0, 60},
        {SetPrintPageLengthCommand, &Settings.PrinterPageLength, "66<Enter>", 1, 66},
        {SetPrintLeftMarginCommand, &Settings.PrinterLeftMargin, "200<Enter>", 1, 200},
        {SetPrintTopMarginCommand, &Settings.PrinterTopMargin, "3<Esc>", 0, 0},
        {SetPrintBottomMarginCommand, &Settings.PrinterBottomMargin, "<BkSp><Enter>", 0, 0},
        {SetPrintBottomMarginCommand, &Settings.PrinterBottomMargin, "x7<Enter>", 1, 7},
    };
    for (const Case& c : cases) {
        // Each case starts from the default settings, so a refused entry must leave 60 for the
        // page length and 0 for a margin. The pointers in the table stay good because Settings is
        // refilled in place.
        InitSettings();
        Keys(c.keys);
        EXPECT_EQ(c.command(), c.result) << c.keys;
        EXPECT_EQ(*c.setting, c.value) << c.keys;
    }
}

} // namespace

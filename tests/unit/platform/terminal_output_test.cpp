/*
 * Checks the bytes a screen flush sends by running them through a small terminal model and
 * comparing what that model shows with the cell grid. Flusher ties together the TerminalView that
 * ComposeFlush works from and the FakeTerminal that receives the bytes, so a view that drifts from
 * its terminal shows up as a wrong cell. ResetView has to size a view before its first flush. The
 * SGR test needs no terminal and compares colour sequences byte for byte. The random tests use
 * fixed seeds, so a failing round comes back on the next run.
 */
#include "base/unicode.h"
#include "platform/cell_text.h"
#include "platform/cp437.h"
#include "platform/terminal_output.h"
#include "platform/terminal_sgr.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------
// Colours

TEST(Sgr, PcColoursUseAnsiOrderAndBrightNumbers)
{
    // A from of -1 means that no earlier attribute is known, so the expected bytes start with a
    // reset (0) and then name both colours.
    struct Row {
        int from;
        uint8_t to;
        ColorDepth depth;
        const char* bytes;
    };
    // The low four bits are the foreground and the high four the background, in PC order. 0x1E is
    // foreground 14, which is 93, on background 1, which is 44.
    const Row rows[] = {
        {-1, 0x1E, ColorDepth::Ansi16, "\x1b[0;93;44m"}, // yellow on blue
        {-1, 0x1E, ColorDepth::Direct, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {-1, 0x06, ColorDepth::Direct, "\x1b[0;38;2;170;85;0;48;2;0;0;0m"}, // brown
        {-1, 0x9F, ColorDepth::Ansi16, "\x1b[0;97;104m"}, // bit 7: bright background
        {-1, 0x47, ColorDepth::Ansi16, "\x1b[0;37;41m"},  // red background
        {0x1E, 0x1F, ColorDepth::Ansi16, "\x1b[97m"},     // only the foreground changes
        {0x1F, 0x0F, ColorDepth::Ansi16, "\x1b[40m"},     // only the background
        {0x1F, 0x1F, ColorDepth::Ansi16, ""},
    };
    for (const Row& r : rows) {
        std::string out;
        AppendSgr(out, r.from, r.to, r.depth);
        // The failing row is named by its attribute in decimal, so 0x1E prints as 30.
        EXPECT_EQ(out, r.bytes) << int(r.to);
    }
    EXPECT_EQ(ColorDepthFor("truecolor"), ColorDepth::Direct);
    EXPECT_EQ(ColorDepthFor("24bit"), ColorDepth::Direct);
    EXPECT_EQ(ColorDepthFor("rxvt-xpm"), ColorDepth::Ansi16);
    EXPECT_EQ(ColorDepthFor(nullptr), ColorDepth::Ansi16);
}

// ---------------------------------------------------------------------
// A small terminal: just what the flush may send, so a test can compare
// what the terminal would show with the grid.

struct ScreenCell {
    // Colours are kept as the SGR numbers that set them. 39 and 49 are the terminal's defaults,
    // which no grid attribute maps to, so a cell left in default colours cannot pass for a painted
    // one.
    char32_t glyph = U' ';
    int fg = 39;
    int bg = 49;
    std::u32string marks = {}; // combining marks drawn on the glyph
    bool tail = false;         // the right half of the wide glyph before it
};

// Anything outside the small set of sequences known here is a test failure, not ignored. The
// ASSERT macros return from Run at once, so the rest of the bytes are not applied after a fatal
// failure.
class FakeTerminal {
  public:
    FakeTerminal(int cols, int rows) : cols(cols), rows(rows), cells(size_t(cols) * rows) {}

    void Run(const std::string& bytes)
    {
        size_t i = 0;
        while (i < bytes.size()) {
            // Unsigned, so that UTF-8 bytes from 0x80 up count as text and do not compare as
            // negative.
            unsigned char c = bytes[i];
            if (c == 0x1B) {
                i = Escape(bytes, i);
            } else if (c == '\r') {
                col = 0;
                ++i;
            } else if (c == '\n') {
                // The model does not scroll. A real terminal would move all its rows up here, and
                // the view would no longer match any of them.
                ASSERT_LT(row + 1, rows) << "LF on the last row scrolls";
                ++row;
                ++i;
            } else {
                ASSERT_GE(c, 0x20) << "control byte " << int(c) << " sent as text";
                char32_t cp;
                i = Utf8(bytes, i, cp);
                // The width decides how far the cursor moves: 0 for a combining mark, 2 for a
                // glyph that also needs a tail cell, otherwise 1.
                const int width = CharWidth(cp);
                if (width == 0) {
                    // A mark goes on the glyph written last.
                    ASSERT_GT(col, 0) << "a combining mark with nothing before it";
                    // After a wide glyph the cell to the left is its tail. With 日 in columns 0 and
                    // 1 the cursor is at 2, so the mark steps back from 1 to 0.
                    int at = col - 1;
                    if (cells[size_t(row) * cols + at].tail)
                        --at;
                    cells[size_t(row) * cols + at].marks += cp;
                    continue;
                }
                // The cursor may come to rest at cols after the last cell is written, but the next
                // glyph would then fail. Nothing wraps to the next row.
                ASSERT_LE(col + width, cols) << "text written past the last column";
                // The left half goes in before the tail, so each Put can clear what remains of an
                // older wide glyph under its own cell.
                Put(col, ScreenCell{cp, fg, bg, U"", false});
                if (width == 2)
                    Put(col + 1, ScreenCell{U' ', fg, bg, U"", true});
                col += width;
            }
        }
    }

    int cols, rows;
    std::vector<ScreenCell> cells;
    int row = 0, col = 0, fg = 39, bg = 49;
    bool cursorVisible = true;
    int style = -1;
    bool eraseDefault = false; // as GNU screen: erased cells lose the pen's background

  private:
    // Writing over either half of a wide glyph blanks the other half, as
    // terminals do.
    void Put(int c, ScreenCell cell)
    {
        ScreenCell* line = &cells[size_t(row) * cols];
        // A tail being written leaves the cell before it alone, since that is the left half of the
        // same glyph.
        if (line[c].tail && c > 0 && !cell.tail)
            line[c - 1] = ScreenCell{U' ', line[c - 1].fg, line[c - 1].bg};
        if (!line[c].tail && c + 1 < cols && line[c + 1].tail)
            line[c + 1] = ScreenCell{U' ', line[c + 1].fg, line[c + 1].bg};
        line[c] = cell;
    }

    // Decodes one character at i and returns the index after it. The input must be well-formed
    // UTF-8, as continuation bytes are not checked.
    static size_t Utf8(const std::string& s, size_t i, char32_t& cp)
    {
        unsigned char c = s[i];
        int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for two, three or
        // four bytes. E6 97 A5 gives 6, then 0x197, then 0x65E5.
        cp = len == 1 ? c : c & (0x3F >> (len - 1));
        for (int k = 1; k < len; ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        return i + len;
    }

    // Applies the parameters from left to right to the pen, so a leading 0 clears the colours
    // before later numbers set them. The pen lasts until the next SGR, across cursor moves and
    // flushes.
    void Sgr(const std::vector<int>& p)
    {
        for (size_t k = 0; k < p.size(); ++k) {
            int n = p[k];
            if (n == 0) {
                fg = 39;
                bg = 49;
            } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                fg = n;
            } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
                bg = n;
            } else if ((n == 38 || n == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                // Adding 1000 keeps direct colours apart from the plain SGR numbers, which end at
                // 107. The colour 0;0;170 is stored as 1170.
                int rgb = 1000 + (p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]);
                (n == 38 ? fg : bg) = rgb;
                // Steps over the 2 and the three colour values, so that they are not read as SGR
                // numbers of their own.
                k += 4;
            } else {
                ADD_FAILURE() << "SGR " << n;
            }
        }
    }

    // Takes the index of the ESC byte and returns the index after the final byte. Only CSI
    // sequences are expected, and only with the ? prefix or none.
    size_t Escape(const std::string& s, size_t i)
    {
        EXPECT_EQ(s[i + 1], '[');
        size_t j = i + 2;
        bool priv = s[j] == '?';
        j += priv;
        // Starts with one zero parameter, so p[0] can be read even when the sequence has no
        // numbers at all.
        std::vector<int> p{0};
        bool any = false;
        while (s[j] >= 0x20 && s[j] <= 0x3F) {
            if (s[j] == ';')
                p.push_back(0), any = true;
            else if (s[j] >= '0' && s[j] <= '9')
                p.back() = p.back() * 10 + (s[j] - '0'), any = true;
            else if (s[j] != ' ')
                ADD_FAILURE() << "odd byte in a sequence";
            ++j;
        }
        char final = s[j];
        std::string seq = s.substr(i, j + 1 - i);
        // A missing or zero first parameter counts as 1, the rule for cursor moves. So ESC [ C
        // moves one column, while the erase and style branches read p[0] itself.
        int n1 = any && p[0] ? p[0] : 1;
        if (priv && p[0] == 2026) {
            // synchronized update: no effect on what the screen holds
        } else if (priv && p[0] == 25) {
            cursorVisible = final == 'h';
        } else if (priv && final == 'c') {
            // The Linux console's shape sequence and the q sequence below end up in the same
            // field, so one comparison serves both kinds of terminal.
            style = p[0];
        } else if (final == 'q') {
            style = p[0];
        } else if (final == 'm') {
            Sgr(p);
        } else if (final == 'H') {
            // Positions are sent counting from 1 and kept from 0: 11;41 becomes row 10, column 40.
            row = n1 - 1, col = (p.size() > 1 ? p[1] : 1) - 1;
        } else if (final == 'C') {
            col += n1;
        } else if (final == 'D') {
            col -= n1;
        } else if (final == 'K') {
            // Clears from the cursor's own cell to the end of the row. The range stops before the
            // first cell of the next row, and the cursor does not move.
            Erase(size_t(row) * cols + col, size_t(row + 1) * cols);
        } else if (final == 'J' && p[0] == 2) {
            Erase(0, cells.size());
        } else {
            ADD_FAILURE() << "unexpected sequence " << seq.substr(1);
        }
        return j + 1;
    }

    // Erased cells take the pen's background, or the default one when eraseDefault is set, and
    // lose their marks and tail flag.
    void Erase(size_t from, size_t to)
    {
        // Erasing from the middle of a wide glyph takes all of it.
        if (from % size_t(cols) != 0 && cells[from].tail)
            cells[from - 1] = ScreenCell{U' ', 39, bg};
        for (size_t k = from; k < to; ++k)
            cells[k] = ScreenCell{U' ', 39, eraseDefault ? 49 : bg};
    }
};

// What the terminal shows for a cell: the glyph and the SGR colours.
constexpr int AnsiFg[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

// gridCols is the grid's row stride and may be larger than the terminal's width. Only the cells
// the terminal has are compared, from the top left corner.
void ExpectShows(const FakeTerminal& t, const std::vector<Cell>& grid, int gridCols)
{
    for (int r = 0; r < t.rows; ++r)
        for (int c = 0; c < t.cols; ++c) {
            const Cell& want = grid[size_t(r) * gridCols + c];
            const ScreenCell& got = t.cells[size_t(r) * t.cols + c];
            ASSERT_EQ(got.glyph, Cp437ToUnicode[want.ch]) << r << "," << c;
            // A background's SGR number is the foreground's plus 10. For 0x9E that is AnsiFg[9],
            // 94, plus 10, giving 104.
            ASSERT_EQ(got.bg, AnsiFg[want.attr >> 4] + 10) << r << "," << c;
            // A blank shows no ink, so a flush is free to leave any foreground on it, and only its
            // background has to match.
            if (want.ch != ' ' && want.ch != 0) {
                ASSERT_EQ(got.fg, AnsiFg[want.attr & 0x0F]) << r << "," << c;
            }
        }
}

// The view and the terminal start at the same size and must see the same bytes. A flush composed
// on the view but not run on the terminal would put them out of step.
struct Flusher {
    Flusher(int cols, int rows) : term(cols, rows) { ResetView(view, cols, rows); }

    std::string Flush(const std::vector<Cell>& grid, int gridCols, int gridRows,
                      CursorRequest cursor)
    {
        std::string out;
        ComposeFlush(view, grid.data(), gridCols, gridRows, cursor, out);
        term.Run(out);
        return out;
    }

    TerminalView view;
    FakeTerminal term;
};

// These bracket a synchronized update. FakeTerminal skips them, so only tests that compare exact
// bytes notice them.
const std::string Sync = "\x1b[?2026h";
const std::string EndSync = "\x1b[?2026l";

// Each round changes up to 39 cells and flushes once. Since the terminal is never cleared by the
// test, an error in one round's differences stays visible in the next.
TEST(Flush, RandomChangesLeaveTheTerminalShowingTheGrid)
{
    constexpr int cols = 30, rows = 8;
    std::mt19937 rng(7);
    std::vector<Cell> grid(cols * rows, Cell{' ', 0x17});
    Flusher f(cols, rows);
    const uint8_t attrs[] = {0x17, 0x1F, 0x70, 0x9E, 0x07};
    for (int round = 0; round < 300; ++round) {
        int changes = int(rng() % 40);
        for (int k = 0; k < changes; ++k) {
            Cell& c = grid[rng() % grid.size()];
            // A third of the changes are blanks, so blank runs come up often. The others take any
            // byte, control codes included.
            c.ch = rng() % 3 == 0 ? ' ' : uint8_t(rng());
            c.attr = attrs[rng() % 5];
        }
        // Blank row ends are the places where an erase can stand in for written spaces. As 7 and 5
        // share no factor, these rounds go through all five attributes.
        if (round % 7 == 0) { // a row blanked from some column on
            int r = int(rng() % rows);
            for (int c = int(rng() % cols); c < cols; ++c)
                grid[r * cols + c] = Cell{' ', attrs[round % 5]};
        }
        CursorRequest cursor{int(rng() % rows), int(rng() % cols), CursorShape::Tall};
        f.Flush(grid, cols, rows, cursor);
        ExpectShows(f.term, grid, cols);
        // Writing cells moves the terminal's cursor, so each flush has to finish by putting it
        // back where it was asked for.
        ASSERT_EQ(f.term.row, cursor.row0);
        ASSERT_EQ(f.term.col, cursor.col0);
        ASSERT_TRUE(f.term.cursorVisible);
        ASSERT_EQ(f.term.style, 1);
    }
}

// A terminal whose erase ignores the background colour still ends up
// showing the grid, and is never sent an erase once it has been cleared.
TEST(Flush, WhereErasingLosesTheColourBlanksAreWritten)
{
    constexpr int cols = 30, rows = 8;
    std::mt19937 rng(11);
    std::vector<Cell> grid(cols * rows, Cell{' ', 0x17});
    Flusher f(cols, rows);
    // Both flags are needed: the first tells the view how the terminal erases, the second makes
    // the fake one behave that way. An erased cell then holds background 49, which ExpectShows
    // accepts for no attribute, not even black, which is 40.
    f.view.eraseFillsDefault = true;
    f.term.eraseDefault = true;
    const uint8_t attrs[] = {0x17, 0x70, 0x07, 0x4F};
    for (int round = 0; round < 100; ++round) {
        int r = int(rng() % rows);
        for (int c = int(rng() % cols); c < cols; ++c)
            grid[r * cols + c] = Cell{' ', attrs[round % 4]};
        const std::string out = f.Flush(grid, cols, rows, CursorRequest{0, 0, CursorShape::Tall});
        ExpectShows(f.term, grid, cols);
        if (round > 0) {
            ASSERT_EQ(out.find("\x1b[K"), std::string::npos);
        }
    }
}

TEST(Flush, NothingChangedWritesNothing)
{
    std::vector<Cell> grid(80 * 25, Cell{'x', 0x1F});
    Flusher f(80, 25);
    CursorRequest cursor{3, 4, CursorShape::Thin};
    EXPECT_NE(f.Flush(grid, 80, 25, cursor), "");
    // An empty string also rules out a bare pair of synchronized update brackets.
    EXPECT_EQ(f.Flush(grid, 80, 25, cursor), "");
}

TEST(Flush, CursorMoveWithinTheWindowSendsOnlyTheMove)
{
    std::vector<Cell> grid(80 * 25, Cell{'x', 0x1F});
    Flusher f(80, 25);
    f.Flush(grid, 80, 25, CursorRequest{3, 4, CursorShape::Tall});
    // One step to the right goes out as a relative move without a count. The jump to row 10,
    // column 40 below is sent as an absolute position, counted from 1.
    EXPECT_EQ(f.Flush(grid, 80, 25, CursorRequest{3, 5, CursorShape::Tall}),
              Sync + "\x1b[C" + EndSync);
    EXPECT_EQ(f.Flush(grid, 80, 25, CursorRequest{10, 40, CursorShape::Tall}),
              Sync + "\x1b[11;41H" + EndSync);
}

TEST(Flush, RecolouredRowsSendOnlyThoseCellsAndTheMove)
{
    constexpr int cols = 80, rows = 25;
    std::vector<Cell> grid(cols * rows, Cell{'t', 0x1F});
    for (int c = 0; c < cols; ++c)
        grid[5 * cols + c].attr = 0x0F; // the cursor line
    Flusher f(cols, rows);
    f.Flush(grid, cols, rows, CursorRequest{5, 10, CursorShape::Tall});
    // The highlight moves down one row. The letters stay the same and only the backgrounds of rows
    // 5 and 6 change, yet each of those cells has to be written again.
    for (int c = 0; c < cols; ++c) {
        grid[5 * cols + c].attr = 0x1F;
        grid[6 * cols + c].attr = 0x0F;
    }
    std::string out = f.Flush(grid, cols, rows, CursorRequest{6, 10, CursorShape::Tall});
    ExpectShows(f.term, grid, cols);
    // Two rows of one-byte glyphs, a colour change before each, and moves.
    EXPECT_LE(out.size(), size_t(2 * cols + 40)) << out.size();
}

TEST(Flush, ControlBytesAreDrawnAsGlyphs)
{
    // 32 by 8 gives exactly 256 cells, one for each byte value.
    std::vector<Cell> grid(32 * 8);
    for (int b = 0; b < 256; ++b)
        grid[b] = Cell{uint8_t(b), 0x07};
    Flusher f(32, 8);
    f.Flush(grid, 32, 8, CursorRequest{0, 0, CursorShape::Normal});
    ExpectShows(f.term, grid, 32); // FakeTerminal fails on any control byte as text
}

TEST(Flush, AGridLargerThanTheTerminalIsClipped)
{
    std::vector<Cell> grid(80 * 25, Cell{'w', 0x1F});
    Flusher f(40, 10);
    // The grid's stride stays 80 while the view has 40 columns and 10 rows. A glyph past column 39
    // or a line feed on row 9 would fail inside the fake terminal.
    f.Flush(grid, 80, 25, CursorRequest{20, 70, CursorShape::Tall});
    ExpectShows(f.term, grid, 80);
    EXPECT_FALSE(f.term.cursorVisible); // its cell is not on the terminal
}

TEST(Flush, CursorShapesByTerminal)
{
    struct Row {
        bool linuxConsole;
        CursorShape shape;
        int style;
    };
    const Row rows[] = {
        {false, CursorShape::Normal, 0}, {false, CursorShape::Thin, 3},
        {false, CursorShape::Tall, 1},   {true, CursorShape::Normal, 0},
        {true, CursorShape::Thin, 2},    {true, CursorShape::Tall, 8},
    };
    for (const Row& r : rows) {
        std::vector<Cell> grid(20 * 4);
        Flusher f(20, 4);
        f.view.linuxConsole = r.linuxConsole;
        f.Flush(grid, 20, 4, CursorRequest{1, 1, r.shape});
        // The fake terminal's style starts at -1, so an expected 0 still proves that a shape was
        // sent.
        EXPECT_EQ(f.term.style, r.style) << int(r.shape);
    }
    std::vector<Cell> grid(20 * 4);
    Flusher f(20, 4);
    f.Flush(grid, 20, 4, CursorRequest{1, 1, CursorShape::Hidden});
    EXPECT_FALSE(f.term.cursorVisible);
}

TEST(Flush, TooSmallTerminalGetsOneNoteThenAFullRedraw)
{
    TerminalView view;
    ResetView(view, 19, 3);
    std::string out;
    ComposeTooSmall(view, out);
    EXPECT_NE(out.find(TooSmallNote), std::string::npos);
    // The view remembers that the note is up, so asking again while the size is unchanged adds no
    // bytes.
    std::string again;
    ComposeTooSmall(view, again);
    EXPECT_EQ(again, "");
    ResetView(view, 20, 4);
    std::vector<Cell> grid(20 * 4, Cell{'z', 0x1F});
    // This terminal starts blank and saw none of the earlier bytes, so it matches only if the
    // flush after ResetView draws every cell.
    FakeTerminal term(20, 4);
    std::string redraw;
    ComposeFlush(view, grid.data(), 20, 4, CursorRequest{0, 0, CursorShape::Tall}, redraw);
    term.Run(redraw);
    ExpectShows(term, grid, 20);
}

// What the terminal must show for a grid with glyphs: the cells as they
// can be shown, a wide glyph and its tail, the marks on their glyph.
void ExpectShowsGlyphs(const FakeTerminal& t, const std::vector<Cell>& grid,
                       const std::vector<TextChar>& glyphs, int cols)
{
    for (int r = 0; r < t.rows; ++r) {
        std::vector<GlyphCell> want(static_cast<size_t>(cols));
        ShowableRow(&grid[size_t(r) * cols], &glyphs[size_t(r) * cols], cols, want.data());
        for (int c = 0; c < t.cols; ++c) {
            const GlyphCell& w = want[size_t(c)];
            const ScreenCell& got = t.cells[size_t(r) * t.cols + c];
            ASSERT_EQ(got.bg, AnsiFg[w.attr >> 4] + 10) << r << "," << c;
            // A tail has no text of its own. It is enough that the terminal has one here too, as
            // the glyph itself is compared at its left half.
            if (w.glyph == WideTail) {
                ASSERT_TRUE(got.tail) << r << "," << c;
                continue;
            }
            ASSERT_FALSE(got.tail) << r << "," << c;
            std::u32string text(1, got.glyph);
            text += got.marks;
            std::string bytes;
            AppendCellText(bytes, w);
            std::u32string expected;
            // AppendCellText gives UTF-8, while the fake terminal keeps code points, so the bytes
            // are decoded before the glyph and its marks are compared.
            for (size_t i = 0; i < bytes.size();) {
                char32_t cp = 0;
                unsigned char b = bytes[i];
                int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
                cp = len == 1 ? b : b & (0x3F >> (len - 1));
                for (int k = 1; k < len; ++k)
                    cp = (cp << 6) | (bytes[i + k] & 0x3F);
                expected += cp;
                i += size_t(len);
            }
            ASSERT_EQ(text, expected) << r << "," << c;
        }
    }
}

TEST(Flush, WideCharactersAndMarksStayInStepWithTheGrid)
{
    constexpr int cols = 24, rows = 6;
    std::mt19937 rng(11);
    std::vector<Cell> grid(cols * rows, Cell{' ', 0x17});
    std::vector<TextChar> glyphs(grid.size(), 0);
    const char32_t eAcute[] = {U'e', 0x0301};
    const char32_t wideMarked[] = {U'日', 0x0308};
    // The first cluster takes one column and the second two, so marks are tried on both widths.
    const TextChar clusters[] = {MakeCluster(eAcute, 2), MakeCluster(wideMarked, 2)};
    const char32_t wide[] = {U'日', U'本', 0x1F600};
    const uint8_t attrs[] = {0x17, 0x1F, 0x70, 0x4F};
    Flusher f(cols, rows);
    for (int round = 0; round < 400; ++round) {
        const int changes = int(rng() % 12);
        for (int k = 0; k < changes; ++k) {
            const size_t at = rng() % grid.size();
            const uint8_t attr = attrs[rng() % 4];
            // Each case writes one or two cells without looking at their neighbours, so halves of
            // older wide glyphs are left behind on purpose.
            switch (rng() % 5) {
            case 0: // a CP437 byte, which may break a wide pair
                grid[at] = Cell{uint8_t(rng()), attr};
                glyphs[at] = 0;
                break;
            case 1: // a wide character with its tail, when it fits the row
                // With 24 columns, position 23 is the last of row 0, and a tail would land on row
                // 1.
                if ((at + 1) % cols != 0) {
                    grid[at] = grid[at + 1] = Cell{' ', attr};
                    glyphs[at] = rng() % 4 == 0 ? clusters[1] : wide[rng() % 3];
                    glyphs[at + 1] = WideTail;
                }
                break;
            case 2:
                grid[at] = Cell{' ', attr};
                glyphs[at] = clusters[0];
                break;
            case 3: // a lone tail or a mark alone in its cell
                grid[at] = Cell{' ', attr};
                glyphs[at] = rng() % 2 ? WideTail : TextChar(0x0301);
                break;
            default:
                grid[at] = Cell{' ', attr};
                glyphs[at] = U'é';
                break;
            }
        }
        CursorRequest cursor{int(rng() % rows), int(rng() % cols), CursorShape::Tall};
        std::string out;
        // Called directly because Flusher::Flush passes no glyphs. The bytes must then be run on
        // the terminal by hand.
        ComposeFlush(f.view, grid.data(), cols, rows, cursor, out, glyphs.data());
        f.term.Run(out);
        SCOPED_TRACE(round);
        ASSERT_NO_FATAL_FAILURE(ExpectShowsGlyphs(f.term, grid, glyphs, cols));
        ASSERT_EQ(f.term.row, cursor.row0);
        // The requested column may be the second half of a wide glyph, and the cursor must still
        // end there.
        ASSERT_EQ(f.term.col, cursor.col0);
    }
}

TEST(Flush, AWideCharacterGoesOutOnceForItsTwoCells)
{
    std::vector<Cell> grid(20 * 4, Cell{' ', 0x07});
    std::vector<TextChar> glyphs(grid.size(), 0);
    glyphs[0] = U'日';
    glyphs[1] = WideTail;
    Flusher f(20, 4);
    std::string out;
    ComposeFlush(f.view, grid.data(), 20, 4, CursorRequest{0, 5, CursorShape::Tall}, out,
                 glyphs.data());
    // E6 97 A5 is 日 in UTF-8. It covers both columns by itself, so no space may follow it for the
    // tail.
    EXPECT_NE(out.find("\xE6\x97\xA5"), std::string::npos);
    EXPECT_EQ(out.find("\xE6\x97\xA5 "), std::string::npos) << "the tail is not a blank";
    // Only the tail changes: the whole character is written again.
    glyphs[1] = 0;
    out.clear();
    ComposeFlush(f.view, grid.data(), 20, 4, CursorRequest{0, 5, CursorShape::Tall}, out,
                 glyphs.data());
    f.term.Run(out);
    EXPECT_EQ(f.term.cells[0].glyph, U' ');
    EXPECT_FALSE(f.term.cells[1].tail);
}

} // namespace

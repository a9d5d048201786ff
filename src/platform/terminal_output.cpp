#include "platform/terminal_output.h"

#include "platform/cell_text.h"
#include "platform/cp437.h"
#include "platform/terminal_numbers.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char BeginSync[] = "\x1b[?2026h";
constexpr char EndSync[] = "\x1b[?2026l";
constexpr size_t NoWay = size_t(-1);

// 00h and 20h show the same blank; the view keeps blanks as 20h.
GlyphCell Shown(GlyphCell c)
{
    return GlyphCell{c.ch == 0 && c.glyph == 0 ? uint8_t(' ') : c.ch, c.attr, c.glyph};
}
bool Same(GlyphCell a, GlyphCell b)
{
    return a.ch == b.ch && a.attr == b.attr && a.glyph == b.glyph;
}
bool IsBlank(GlyphCell c)
{
    return c.ch == ' ' && c.glyph == 0;
}

// What the view holds where the terminal's cell is not known: it matches
// no cell of a grid, whose cells never have that glyph.
constexpr GlyphCell UnknownCell{0, 0, BadByteBase};

// Bytes of a CP437 cell's glyph in UTF-8.
size_t GlyphLength(uint8_t ch)
{
    char32_t cp = Cp437ToUnicode[ch];
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

// The cursor style number for a shape: DECSCUSR's, or the Linux console's
// CSI ? n c (0 default, 2 underline, 8 full block).
int StyleOf(CursorShape shape, bool linuxConsole)
{
    switch (shape) {
    case CursorShape::Thin:
        return linuxConsole ? 2 : 3; // blinking underline
    case CursorShape::Tall:
        return linuxConsole ? 8 : 1; // blinking block
    default:
        return 0; // the terminal's own cursor
    }
}

// Writes cells into the terminal, tracking the pen and the cursor.
class Painter {
  public:
    Painter(TerminalView& view, std::string& out) : v(view), out(out) {}

    // Appends the cheapest way to put the cursor at (row, col).
    void MoveTo(int row, int col)
    {
        if (v.cursorRow == row && v.cursorCol == col)
            return;
        std::string best;
        AppendAbsoluteMove(best, row, col);
        std::string other;
        if (v.cursorRow == row && col == 0)
            other = "\r";
        else if (v.cursorRow + 1 == row && v.cursorRow >= 0 && col == 0)
            other = "\r\n"; // never on the last row, so it cannot scroll
        else if (v.cursorRow == row && v.cursorCol >= 0)
            AppendRelativeMove(other, col - v.cursorCol);
        out += !other.empty() && other.size() < best.size() ? other : best;
        v.cursorRow = row;
        v.cursorCol = col;
    }

    // Bytes that moving from the cursor to `col` on its row would cost.
    size_t MoveCost(int row, int col) const
    {
        if (v.cursorRow == row && v.cursorCol == col)
            return 0;
        std::string s;
        AppendAbsoluteMove(s, row, col);
        if (v.cursorRow == row && v.cursorCol >= 0) {
            std::string r;
            if (col == 0)
                r = "\r";
            else
                AppendRelativeMove(r, col - v.cursorCol);
            return std::min(s.size(), r.size());
        }
        return s.size();
    }

    void SetPen(uint8_t attr)
    {
        AppendSgr(out, v.pen, attr, v.depth);
        v.pen = attr;
    }

    // Writes the cell at the cursor, which must be at (row, col); a wide
    // character takes the next cell too, its tail.
    void Put(int row, int col, GlyphCell c, const GlyphCell* tail = nullptr)
    {
        GlyphCell* line = &v.cells[size_t(row) * v.cols];
        const int last = tail ? col + 1 : col;
        // Writing over half of a wide character the terminal shows clears
        // the other half as well.
        if (line[col].glyph == WideTail && col > 0)
            line[col - 1] = UnknownCell;
        if (last + 1 < v.cols && line[last + 1].glyph == WideTail)
            line[last + 1] = UnknownCell;
        SetPen(c.attr);
        AppendCellText(out, c);
        line[col] = c;
        if (tail)
            line[col + 1] = *tail;
        // Past the last column the terminal's idea of the cursor differs
        // between terminals; forget the column until the next move.
        v.cursorCol = last + 1 < v.cols ? last + 1 : -1;
    }

    // Blanks from the cursor to the end of its row in attr's background.
    void EraseToEnd(int row, int col, uint8_t attr)
    {
        if (col > 0 && v.cells[size_t(row) * v.cols + col].glyph == WideTail)
            v.cells[size_t(row) * v.cols + col - 1] = UnknownCell;
        SetPen(attr);
        out += "\x1b[K";
        for (int c = col; c < v.cols; ++c)
            v.cells[size_t(row) * v.cols + c] = GlyphCell{' ', attr, 0};
    }

    void ClearScreen(uint8_t attr)
    {
        SetPen(attr);
        out += "\x1b[2J";
        // Where the clear ignores the pen no cell is known to match: each
        // is written.
        std::fill(v.cells.begin(), v.cells.end(),
                  v.eraseFillsDefault ? UnknownCell : GlyphCell{' ', attr, 0});
    }

    TerminalView& v;
    std::string& out;

  private:
    static void AppendAbsoluteMove(std::string& s, int row, int col)
    {
        s += "\x1b[";
        AppendNumber(s, row + 1);
        if (col > 0) {
            s.push_back(';');
            AppendNumber(s, col + 1);
        }
        s.push_back('H');
    }

    static void AppendRelativeMove(std::string& s, int delta)
    {
        s += "\x1b[";
        int n = delta < 0 ? -delta : delta;
        if (n != 1)
            AppendNumber(s, n);
        s.push_back(delta < 0 ? 'D' : 'C');
    }
};

// The attribute most cells have: the full redraw clears the screen in it.
uint8_t CommonAttribute(const Cell* grid, int gridCols, int cols, int rows)
{
    int counts[256] = {};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            ++counts[grid[size_t(r) * gridCols + c].attr];
    return uint8_t(std::max_element(counts, counts + 256) - counts);
}

// Redraws what changed in one row: `row` holds the cells as they can be
// shown.
void PaintRow(Painter& p, const GlyphCell* row, int r, int cols)
{
    TerminalView& v = p.v;
    GlyphCell* shown = &v.cells[size_t(r) * v.cols];
    int c = 0;
    while (c < cols) {
        GlyphCell want = Shown(row[c]);
        // A wide character and its tail go out together, when either changed.
        const bool wide = IsWideCell(want);
        const GlyphCell tail = wide ? Shown(row[c + 1]) : GlyphCell{};
        if (Same(want, shown[c]) && (!wide || Same(tail, shown[c + 1]))) {
            c += wide ? 2 : 1;
            continue;
        }
        // A row that ends in blanks of one colour is cheaper erased than
        // written, when enough of them change.
        if (IsBlank(want) && cols == v.cols && !v.eraseFillsDefault) {
            int end = c;
            int changed = 0;
            while (end < cols && Same(Shown(row[end]), want)) {
                changed += !Same(shown[end], want);
                ++end;
            }
            if (end == cols && changed > 4) {
                p.MoveTo(r, c);
                p.EraseToEnd(r, c, want.attr);
                return;
            }
        }
        // Rewriting a short unchanged gap of CP437 cells in the current
        // colour can be cheaper than moving over it.
        if (v.cursorRow == r && v.cursorCol >= 0 && v.cursorCol < c) {
            size_t gap = 0;
            for (int k = v.cursorCol; k < c && gap != NoWay; ++k)
                gap = shown[k].attr == v.pen && shown[k].glyph == 0 ? gap + GlyphLength(shown[k].ch)
                                                                    : NoWay;
            if (gap != NoWay && gap <= p.MoveCost(r, c))
                for (int k = v.cursorCol; k < c; ++k)
                    p.Put(r, k, shown[k]);
        }
        p.MoveTo(r, c);
        p.Put(r, c, want, wide ? &tail : nullptr);
        c += wide ? 2 : 1;
    }
}

void PlaceCursor(Painter& p, const CursorRequest& cursor, int cols, int rows)
{
    TerminalView& v = p.v;
    bool visible = cursor.shape != CursorShape::Hidden && cursor.row0 >= 0 && cursor.row0 < rows &&
                   cursor.col0 >= 0 && cursor.col0 < cols;
    if (!visible) {
        if (v.cursorVisible != 0)
            p.out += "\x1b[?25l";
        v.cursorVisible = 0;
        return;
    }
    p.MoveTo(cursor.row0, cursor.col0);
    int style = StyleOf(cursor.shape, v.linuxConsole);
    if (v.cursorStyle != style) {
        p.out += "\x1b[";
        if (v.linuxConsole)
            p.out.push_back('?');
        AppendNumber(p.out, style);
        p.out += v.linuxConsole ? "c" : " q";
        v.cursorStyle = style;
    }
    if (v.cursorVisible != 1)
        p.out += "\x1b[?25h";
    v.cursorVisible = 1;
}

} // namespace

void ResetView(TerminalView& view, int cols, int rows)
{
    view.cols = cols;
    view.rows = rows;
    view.cells.clear();
    view.pen = -1;
    view.cursorRow = -1;
    view.cursorCol = -1;
    view.cursorVisible = -1;
    view.cursorStyle = -1;
    view.showsTooSmallNote = false;
}

void ComposeFlush(TerminalView& view, const Cell* grid, int gridCols, int gridRows,
                  const CursorRequest& cursor, std::string& out, const TextChar* glyphs)
{
    size_t start = out.size();
    out += BeginSync;
    size_t body = out.size();
    Painter p(view, out);
    int cols = std::min(gridCols, view.cols);
    int rows = std::min(gridRows, view.rows);
    if (view.cells.empty()) {
        view.showsTooSmallNote = false;
        view.cells.assign(size_t(view.cols) * view.rows, GlyphCell{});
        p.ClearScreen(CommonAttribute(grid, gridCols, cols, rows));
    }
    std::vector<GlyphCell> showable(size_t(std::max(cols, 0)));
    for (int r = 0; r < rows; ++r) {
        const size_t start = size_t(r) * gridCols;
        ShowableRow(grid + start, glyphs ? glyphs + start : nullptr, cols, showable.data());
        PaintRow(p, showable.data(), r, cols);
    }
    PlaceCursor(p, cursor, cols, rows);
    if (out.size() == body)
        out.resize(start);
    else
        out += EndSync;
}

void ComposeTooSmall(TerminalView& view, std::string& out)
{
    if (view.showsTooSmallNote)
        return;
    ResetView(view, view.cols, view.rows);
    view.showsTooSmallNote = true;
    out += BeginSync;
    out += "\x1b[0m\x1b[?25l\x1b[2J\x1b[H";
    out.append(TooSmallNote, std::min(std::strlen(TooSmallNote), size_t(view.cols)));
    out += EndSync;
}

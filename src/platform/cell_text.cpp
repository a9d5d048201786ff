/*
 * Prepares grid cells for output in two steps: ShowableRow joins bytes and glyphs and mends split
 * wide characters, then AppendCellText turns a single cell into UTF-8.
 */
#include "platform/cell_text.h"

#include "base/unicode.h"
#include "base/utf8.h"
#include "platform/cp437.h"

#include <algorithm>

namespace {

void AppendCode(std::string& out, char32_t cp)
{
    uint8_t bytes[MaxUtf8Length];
    out.append(reinterpret_cast<const char*>(bytes), size_t(EncodeUtf8(cp, bytes)));
}

GlyphCell Blank(const GlyphCell& cell)
{
    return GlyphCell{' ', cell.attr, 0};
}

} // namespace

bool IsWideCell(const GlyphCell& cell)
{
    return cell.glyph != 0 && cell.glyph != WideTail && CharWidth(BaseOf(cell.glyph)) == 2;
}

void ShowableRow(const Cell* row, const TextChar* glyphs, int cols, GlyphCell* out)
{
    bool any = false;
    for (int c = 0; c < cols; ++c) {
        out[c] = GlyphCell{row[c].ch, row[c].attr, glyphs ? glyphs[c] : 0};
        any = any || out[c].glyph != 0;
    }
    // Without glyphs the row is pure CP437 and has no pairs to mend.
    if (!any)
        return;
    for (int c = 0; c < cols; ++c) {
        if (out[c].glyph == WideTail) {
            // Column 0 is tested first, since out[c - 1] would lie before the row. A tail behind
            // another tail is blanked too, as a tail is not wide.
            if (c == 0 || !IsWideCell(out[c - 1]))
                out[c] = Blank(out[c]);
            else
                out[c].attr = out[c - 1].attr; // one character, one colour
        } else if (IsWideCell(out[c]) && (c + 1 == cols || out[c + 1].glyph != WideTail)) {
            // With cols 80, a wide character in column 79 has no room for its tail and ends up
            // here.
            out[c] = Blank(out[c]);
        }
    }
}

void AppendCellText(std::string& out, const GlyphCell& cell)
{
    if (cell.glyph == 0) {
        AppendCp437AsUtf8(out, cell.ch);
        return;
    }
    if (cell.glyph == WideTail)
        return;
    // A lone code point is treated as an array of one, so it shares the loop with clusters.
    const char32_t single = cell.glyph;
    const char32_t* codes = IsCluster(cell.glyph) ? ClusterCodes(cell.glyph) : &single;
    const int count = IsCluster(cell.glyph) ? ClusterLength(cell.glyph) : 1;
    if (CharWidth(codes[0]) == 0)
        out += ' ';
    for (int i = 0; i < count; ++i)
        AppendCode(out, codes[i]);
}

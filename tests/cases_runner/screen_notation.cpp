/*
 * Turns a case's `screen` text and the editor's dumps into rows of cells, compares them and writes
 * differences back in the case's notation. ParseExpectedScreen and ParseDump both pass through
 * DecodeUtf8 and AddToCells, so the two sides split text into cells by the same width rules and
 * can be compared index by index. CompareScreen checks rows, attributes and cursor, and calls
 * RenderRow for the report. A map from attribute to run number is shared by the rendered rows, so
 * a colour keeps its number down the whole screen listing.
 */
#include "screen_notation.h"

#include "base/unicode.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

// ---------------------------------------------------------------- UTF-8

std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow; -1 marks a byte that cannot start
        // a sequence. Such a byte, or a sequence cut off by the end of the text, gives one U+FFFD
        // and decoding goes on at the next byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + size_t(extra) >= text.size())) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. E2 80 B8 starts as 2, becomes 0x80, then 0x2038, the cursor marker.
        char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The reverse of DecodeUtf8: each further byte carries six bits, lowest last, so 0x2038 gives E2
// 80 B8.
std::string EncodeUtf8(const std::u32string& text)
{
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

void AddToCells(std::vector<CellText>& cells, char32_t cp)
{
    const int width = CharWidth(cp);
    // A zero-width mark joins the last cell, or the one before it when the last is the empty tail
    // of a wide character. At the start of a row there is no cell to join, so the mark gets its
    // own.
    if (width == 0 && !cells.empty()) {
        size_t base = cells.size() - 1;
        if (cells[base].empty() && base > 0)
            --base;
        cells[base] += cp;
        return;
    }
    cells.push_back(CellText(1, cp));
    if (width == 2)
        cells.push_back(CellText());
}

namespace {

// A final newline adds no extra line, and a '\r' before the newline is dropped, so files with
// either line end parse alike.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The cells of one row's text, with "{N:...}" runs when the case has a legend;
// `marker` gets the 0-based cell the cursor marker stands before, if any.
bool ParseCells(const std::u32string& text, const std::map<int, int>& legend,
                std::vector<ExpectedCell>& cells, std::optional<size_t>& marker, std::string& error)
{
    // The attribute outside runs is that of entry {0}, or nullopt, which leaves those cells
    // unchecked.
    std::optional<int> outside;
    if (auto zero = legend.find(0); zero != legend.end())
        outside = zero->second;
    std::optional<int> current = outside;
    bool inRun = false;
    std::vector<CellText> texts;
    std::vector<std::optional<int>> attrs;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == CursorMarker) {
            if (marker) {
                error = "a row has two cursor markers";
                return false;
            }
            // The marker adds no cell, so the count so far is the index of the next one: in "ab‸c"
            // it is 2, which ParseExpectedScreen turns into column 3. Tails of wide characters
            // count too.
            marker = texts.size();
            continue;
        }
        // Only '{', digits and ':' together open a run; any other '{' is plain text, as is each
        // '{' inside a run and each '}' outside one. Without a legend all braces are text.
        if (!legend.empty() && !inRun && c == U'{') {
            size_t j = i + 1;
            int number = 0;
            while (j < text.size() && text[j] >= U'0' && text[j] <= U'9')
                number = number * 10 + int(text[j++] - U'0');
            if (j > i + 1 && j < text.size() && text[j] == U':') {
                auto entry = legend.find(number);
                if (entry == legend.end()) {
                    error = "run {" + std::to_string(number) + ":...} has no legend entry";
                    return false;
                }
                current = entry->second;
                inRun = true;
                // `i` moves to the colon, and the loop's own step then goes to the run's first
                // character.
                i = j;
                continue;
            }
        }
        if (inRun && c == U'}') {
            inRun = false;
            current = outside;
            continue;
        }
        AddToCells(texts, c);
        // Growing to the size of `texts` keeps both lists parallel whatever AddToCells did: a wide
        // character adds two attributes, a combining mark none.
        attrs.resize(texts.size(), current);
    }
    for (size_t k = 0; k < texts.size(); ++k)
        cells.push_back({texts[k], attrs[k]});
    if (inRun) {
        error = "a {N:...} run is not closed";
        return false;
    }
    return true;
}

std::string HexAttr(int attr)
{
    char text[4];
    std::snprintf(text, sizeof text, "%02X", attr);
    return text;
}

// Whether text is one or more decimal (or hexadecimal) digits.
bool AllDigits(const std::string& text, bool hex)
{
    if (text.empty())
        return false;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (!(hex ? std::isxdigit(u) : std::isdigit(u)))
            return false;
    }
    return true;
}

// A legend line, "{N}=HH" with an optional blank and note after it: the
// attribute set N stands for attribute HH.
bool ReadLegendLine(const std::string& line, int& set, int& attr)
{
    size_t close = line.find('}');
    // For "{1}=1F" `close` is 2 and the length 6, the least that holds '=' and two digits. The
    // result is set 1, attribute 31. What follows the digits must be a blank, so "{1}=1F|" is not
    // a legend line but a row.
    if (line.empty() || line[0] != '{' || close == std::string::npos || line.size() < close + 4 ||
        line[close + 1] != '=')
        return false;
    const std::string number = line.substr(1, close - 1), hex = line.substr(close + 2, 2);
    if (!AllDigits(number, false) || !AllDigits(hex, true))
        return false;
    if (line.size() > close + 4 && !std::isspace(static_cast<unsigned char>(line[close + 4])))
        return false;
    set = std::stoi(number);
    attr = std::stoi(hex, nullptr, 16);
    return true;
}

// The length of the row number and colon that start a row ("25:"), or 0.
size_t RowNumberLength(const std::string& text)
{
    // "25:L 1" gives 3, the offset of the row's text; digits without a colon give 0.
    size_t digits = 0;
    while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits])))
        ++digits;
    return digits > 0 && digits < text.size() && text[digits] == ':' ? digits + 1 : 0;
}

} // namespace

// ---------------------------------------------------------------- parsing

std::optional<ExpectedScreen> ParseExpectedScreen(const std::string& file, std::string& error)
{
    ExpectedScreen screen;
    std::vector<std::pair<int, std::string>> rowLines; // file line number, text
    std::vector<std::string> lines = SplitLines(file);
    // Rows are only collected in this pass and their cells parsed in the next, because a legend
    // may stand below the rows that use it. Empty lines are skipped, but still count in the line
    // numbers of messages.
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        int set = 0, attr = 0;
        if (ReadLegendLine(line, set, attr)) {
            screen.legend[set] = attr;
        } else if (!line.empty() && line.back() == '|') {
            rowLines.push_back({int(n) + 1, line.substr(0, line.size() - 1)});
        } else if (!line.empty()) {
            error = "screen line " + std::to_string(n + 1) + " does not end in '|'";
            return std::nullopt;
        }
    }
    // The first row decides for the whole file: if it is numbered, each later row must be too; if
    // not, a later "12:" is ordinary text.
    screen.partial = !rowLines.empty() && RowNumberLength(rowLines[0].second) > 0;
    int nextRow = 1;
    for (auto& [lineNumber, text] : rowLines) {
        // `source` is taken before the number is cut off, so reports show the line as it was
        // written.
        ExpectedRow row{nextRow++, {}, text + "|"};
        if (screen.partial) {
            size_t numbered = RowNumberLength(text);
            if (numbered == 0) {
                error = "screen line " + std::to_string(lineNumber) + " has no row number";
                return std::nullopt;
            }
            row.row = std::stoi(text.substr(0, numbered - 1));
            text = text.substr(numbered);
        }
        std::optional<size_t> marker;
        if (!ParseCells(DecodeUtf8(text), screen.legend, row.cells, marker, error)) {
            error = "screen line " + std::to_string(lineNumber) + ": " + error;
            return std::nullopt;
        }
        // ParseCells refuses a second marker within one row; this refuses one in another row.
        if (marker && screen.cursor) {
            error = "screen line " + std::to_string(lineNumber) + ": a second cursor marker";
            return std::nullopt;
        }
        if (marker)
            screen.cursor = ScreenPosition{row.row, int(*marker) + 1};
        screen.rows.push_back(std::move(row));
    }
    return screen;
}

DumpedScreen ParseDump(const std::string& text, const std::string& attrs, const std::string& cursor)
{
    DumpedScreen screen;
    std::istringstream words(cursor);
    int row = 0, column = 0;
    std::string shape;
    // An empty cursor dump fails the read and a shape of "hidden" is refused, so both leave
    // `cursor` unset. `cursorLine` keeps the text so that the report can show which it was.
    if (words >> row >> column >> shape && shape != "hidden")
        screen.cursor = ScreenPosition{row, column};
    screen.cursorLine = cursor.substr(0, cursor.find('\n'));
    for (const std::string& line : SplitLines(text)) {
        std::vector<CellText> cells;
        for (char32_t cp : DecodeUtf8(line))
            AddToCells(cells, cp);
        screen.text.push_back(std::move(cells));
    }
    for (const std::string& line : SplitLines(attrs)) {
        std::vector<int> row;
        // Two digits make one cell, so "1F07" gives 31 and 7; a single digit left at the end is
        // ignored.
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            row.push_back(std::stoi(line.substr(i, 2), nullptr, 16));
        screen.attrs.push_back(std::move(row));
    }
    return screen;
}

// ---------------------------------------------------------------- comparing

namespace {

// One row of the actual screen in the case's notation, trailing blanks cut.
std::string RenderRow(const DumpedScreen& actual, size_t row, const ExpectedScreen& expected,
                      std::map<int, int>& numberOf)
{
    const std::vector<CellText>& text = actual.text[row];
    bool colours = !expected.legend.empty() && row < actual.attrs.size();
    // -1 stands for a cell without a dumped attribute; it equals no legend value, as those run
    // from 0 to 255.
    auto attrAt = [&](size_t i) {
        return i < actual.attrs[row].size() ? actual.attrs[row][i] : -1;
    };
    std::optional<int> plain;
    if (auto zero = expected.legend.find(0); zero != expected.legend.end())
        plain = zero->second;
    size_t end = text.size();
    // With an entry {0}, only blanks of that attribute are cut, since a coloured blank at the end
    // of a row is a difference the reader must see. Without one, blanks are cut whatever their
    // colour.
    while (end > 0 && text[end - 1] == U" " && (!colours || !plain || attrAt(end - 1) == *plain))
        --end;
    // The cursor marker, where the case looks for one: the blanks up to it stay.
    std::optional<size_t> marker;
    if (expected.cursor && actual.cursor && actual.cursor->row == int(row) + 1 &&
        actual.cursor->column >= 1 && size_t(actual.cursor->column) <= text.size())
        marker = size_t(actual.cursor->column - 1);
    if (marker)
        end = std::max(end, *marker);
    std::u32string out;
    std::optional<int> open;
    for (size_t i = 0; i < end; ++i) {
        std::optional<int> want;
        if (colours && (!plain || attrAt(i) != *plain)) {
            int attr = attrAt(i);
            // A colour outside the legend gets the next free number: with {0}=07 and {1}=1F, a
            // cell of 4E becomes run {2}. `numberOf` is the caller's map, so later rows use the
            // same number. The legend is not empty here, as `colours` requires.
            if (!numberOf.count(attr)) {
                int highest = expected.legend.rbegin()->first;
                for (auto [a, number] : numberOf)
                    highest = std::max(highest, number);
                numberOf[attr] = highest + 1;
            }
            want = numberOf[attr];
        }
        // Runs do not nest, so a change of colour closes the open run before the next one starts.
        // The marker is written after this, right before its own cell.
        if (open != want) {
            if (open)
                out += U'}';
            if (want) {
                out += U'{';
                for (char c : std::to_string(*want))
                    out += char32_t(c);
                out += U':';
            }
            open = want;
        }
        if (marker == i)
            out += CursorMarker;
        out += text[i];
    }
    if (open)
        out += U'}';
    // When only cut blanks follow the cursor, its cell lies at `end` and the loop never reaches
    // it, so the marker is added here.
    if (marker == end)
        out += CursorMarker;
    return EncodeUtf8(out) + "|";
}

std::string Prefix(bool partial, int row)
{
    return partial ? std::to_string(row) + ":" : "";
}

} // namespace

std::string CompareScreen(const ExpectedScreen& expected, const DumpedScreen& actual)
{
    std::ostringstream report;
    bool colours = !expected.legend.empty();
    std::map<int, int> numberOf; // attribute -> run number, the legend's own first
    // Entry 0 is left out because its cells are shown without a run. If two entries name the same
    // attribute, the lower number is used.
    for (auto [number, attr] : expected.legend)
        if (number != 0 && !numberOf.count(attr))
            numberOf[attr] = number;
    int rows = int(actual.text.size());
    if (!expected.partial && int(expected.rows.size()) != rows)
        report << "  the case gives " << expected.rows.size() << " rows, the screen has " << rows
               << "\n";
    if (colours && actual.attrs.size() != actual.text.size())
        report << "  no attributes were dumped\n";
    for (const ExpectedRow& want : expected.rows) {
        // This check must precede the indexing of `actual.text`. It is reached when a numbered row
        // lies off the screen or a full case gives too many rows.
        if (want.row < 1 || want.row > rows) {
            report << "  row " << want.row << " is not on the screen\n";
            continue;
        }
        size_t r = size_t(want.row - 1);
        const std::vector<CellText>& text = actual.text[r];
        // A row with more cells than the screen fails at once. A shorter one is filled up with
        // blanks of attribute {0}, so leftover text after its '|' is found.
        bool same = want.cells.size() <= text.size();
        std::optional<int> pad;
        if (auto zero = expected.legend.find(0); zero != expected.legend.end())
            pad = zero->second;
        for (size_t i = 0; same && i < text.size(); ++i) {
            ExpectedCell cell = i < want.cells.size() ? want.cells[i] : ExpectedCell{U" ", pad};
            int attr =
                r < actual.attrs.size() && i < actual.attrs[r].size() ? actual.attrs[r][i] : -1;
            same = cell.text == text[i] && (!colours || !cell.attr || *cell.attr == attr);
        }
        if (!same) {
            // The row is rendered with a copy, so colours it numbers are not carried over; the
            // full listing below numbers new colours in order from the top row.
            std::map<int, int> scratch = numberOf;
            report << "  row " << want.row << "\n    expected: " << want.source
                   << "\n    actual:   " << Prefix(expected.partial, want.row)
                   << RenderRow(actual, r, expected, scratch) << "\n";
        }
    }
    if (expected.cursor) {
        // The cursor is compared only when the case has a marker, and on its own, since the marker
        // leaves no trace in the cells.
        const ScreenPosition want = *expected.cursor;
        if (!actual.cursor)
            report << "  the cursor is not shown (" << actual.cursorLine << "), the case has it at"
                   << " row " << want.row << ", column " << want.column << "\n";
        else if (actual.cursor->row != want.row || actual.cursor->column != want.column)
            report << "  the cursor is at row " << actual.cursor->row << ", column "
                   << actual.cursor->column << ", the case has it at row " << want.row
                   << ", column " << want.column << "\n";
    }
    // Everything from here on is context for a failure; it must stay behind this return, because
    // any text counts as a mismatch for RunCase.
    if (report.str().empty())
        return "";
    report << "  actual screen:\n";
    for (int r = 0; r < rows; ++r)
        report << "    " << Prefix(expected.partial, r + 1)
               << RenderRow(actual, size_t(r), expected, numberOf) << "\n";
    if (colours) {
        // This runs after the rows, as rendering them is what adds the new colours to `numberOf`.
        for (auto [attr, number] : numberOf) {
            bool known = false;
            for (auto [n, a] : expected.legend)
                known = known || (n == number && a == attr);
            report << "    {" << number << "}=" << HexAttr(attr)
                   << (known ? "" : "  (not in the case's legend)") << "\n";
        }
    }
    return report.str();
}

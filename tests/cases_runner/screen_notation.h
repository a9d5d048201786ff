// The notation of a case's `screen` file, and the comparison of a dumped
// screen against it.
//
// One line per screen row, ending in '|'. A case that checks only some rows
// starts each with its row number and a colon ("25:L 1      C 6|"). Where a
// case cares about colours it adds a legend, one entry per line ("{1}=1F"),
// and marks runs of cells as "{1:text}"; cells outside runs then have the
// attribute of entry {0} (unchecked when the legend has no {0}). A row may stop
// early: the cells after its '|' must be blank. A character two columns wide
// stands for two cells (the second one its tail), and a combining mark goes
// into the cell of the character before it, as a terminal shows them. A
// case that cares where the cursor stands puts the marker '‸' right before
// that cell ("ab‸c|": on the c); it takes no cell, and the cursor must then
// be shown there. Without the marker the cursor is not checked.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

// What one cell shows: a character with its marks; empty for the tail of a
// wide character.
using CellText = std::u32string;

struct ExpectedCell {
    CellText text;
    std::optional<int> attr; // nullopt: not checked
};

struct ExpectedRow {
    int row; // 1-based
    std::vector<ExpectedCell> cells;
    std::string source; // the line as the case wrote it
};

// The character that marks the cursor's cell; CP437 has no such glyph, so no
// screen shows it.
constexpr char32_t CursorMarker = U'\u2038';

struct ScreenPosition {
    int row;    // 1-based
    int column; // 1-based
};

struct ExpectedScreen {
    bool partial = false;      // rows carry their numbers; the others are not checked
    std::map<int, int> legend; // run number -> attribute
    std::vector<ExpectedRow> rows;
    std::optional<ScreenPosition> cursor; // where the marker stands; nullopt: unchecked
};

// The screen as the editor dumped it: the cells of each row.
struct DumpedScreen {
    std::vector<std::vector<CellText>> text;
    std::vector<std::vector<int>> attrs;  // empty when no attributes were dumped
    std::optional<ScreenPosition> cursor; // nullopt when hidden or not dumped
    std::string cursorLine;               // the cursor dump as written, for reports
};

// Parses the text of a `screen` file; an error message when it is malformed.
std::optional<ExpectedScreen> ParseExpectedScreen(const std::string& file, std::string& error);

// Parses the UTF-8 text dump, the attribute dump (two hex digits a cell) and
// the cursor dump ("ROW COLUMN SHAPE"); either of the last two may be empty.
DumpedScreen ParseDump(const std::string& text, const std::string& attrs,
                       const std::string& cursor = "");

// Empty when the screen matches; otherwise a readable report: the rows that
// differ, then the whole actual screen in the case's own notation.
std::string CompareScreen(const ExpectedScreen& expected, const DumpedScreen& actual);

std::string EncodeUtf8(const std::u32string& text);
std::u32string DecodeUtf8(const std::string& text);

// Appends the code point to a row of cells by the widths a terminal gives.
void AddToCells(std::vector<CellText>& cells, char32_t cp);

// The text of a window's status line, built without drawing anything.
//
// The status line lives in StatusBuffer; DrawStatusLine (status_line.h)
// gathers the facts it shows and draws the part that changed. Everything here
// is plain arithmetic on the buffer, so the layout can be checked cell by cell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

constexpr int StatusBufferSize = 132;

// Offsets (0-based) and widths of the fields in StatusBuffer.
constexpr int LineLabelOffset = 0; // "L "
constexpr int LineFieldOffset = 2;
constexpr int LineFieldWidth = 7;
constexpr int ColumnLabelOffset = 10; // "C "
constexpr int ColumnFieldOffset = 12;
constexpr int ColumnFieldWidth = 3;
constexpr int InsertFlagOffset = 18;
constexpr int AutoIndentFlagOffset = 19;
constexpr int WordWrapFlagOffset = 20;
constexpr int MacroFlagOffset = 21;
constexpr int BoxDrawFlagOffset = 22;
constexpr int FreeMemoryOffset = 25;
constexpr int FreeMemoryWidth = 6; // up to 5 digits and the unit letter
constexpr int ModifiedMarkOffset = 33;
constexpr int FileNameOffset = 34;
constexpr int FileNameWidth = 46;

// "Nothing shown yet" for the remembered values: the next update writes them.
constexpr int32_t NoShownLine = -1;
constexpr int NoShownColumn = -1;
constexpr size_t NoShownFreeKb = SIZE_MAX;

extern char StatusBuffer[StatusBufferSize]; // the current window's status line text
extern int32_t ShownLine;                   // line number last written; NoShownLine = none
extern int ShownColumn;                     // column last written; NoShownColumn = none
extern size_t ShownFreeKb;                  // free pool kilobytes last written

// Everything the status line shows, gathered by the caller.
struct StatusFacts {
    int32_t line; // cursor line number, 1-based
    int column;   // cursor column, 1..512
    bool insertMode;
    bool autoIndent;
    bool wordWrap;
    bool recording; // a macro is being recorded
    bool paused;    // a macro waits for input; wins over recording
    bool boxDrawing;
    size_t freeKb; // free line-pool memory in kilobytes
    bool modified;
    const char* fileName; // NUL-terminated, as stored in the buffer
};

// The part of StatusBuffer to draw: offsets [first, end); empty when first == end.
struct StatusSpan {
    int first;
    int end;
};

void InitStatusFields();

// Writes `value` and its unit left-aligned into `width` cells (filled with
// `fill` first). A value too long for the field is divided by `divisor` and
// given the next unit, so a field never spills into its neighbour.
void WriteScaledNumber(char* field, int width, uint64_t value, unsigned divisor,
                       std::span<const char* const> units, char fill);

// Brings StatusBuffer up to date with `facts` by the rebuild rules (a
// changed modified mark or free memory rebuilds all of it; otherwise only the
// changed number fields are rewritten) and returns what has to be drawn.
// Clears StatusDirty when it rebuilt the line.
StatusSpan UpdateStatusBuffer(const StatusFacts& facts, char fill);

/*
 * Composes the status line in a fixed character buffer and returns the span of it that was
 * rewritten. UpdateStatusBuffer compares new facts with the last shown line, column and free
 * memory, and rewrites just the number that moved. StatusDirty makes it refill and rewrite the
 * whole buffer. InitStatusFields has to run first, as it sets the values these comparisons start
 * from.
 */
#include "display/status_fields.h"

#include "base/redraw_flags.h"

#include <algorithm>
#include <cstring>

char StatusBuffer[StatusBufferSize];
int32_t ShownLine;
int ShownColumn;
size_t ShownFreeKb;

namespace {

constexpr const char* LineUnits[] = {"", "k", "M"};
constexpr const char* MemoryUnits[] = {"k", "M", "G"};

// Digits come out lowest first and are then reversed; no zero byte is added. The do-while gives 0
// its one digit, and 20 places hold the largest 64-bit value.
int DecimalDigits(uint64_t value, char* out)
{
    char reversed[20];
    int n = 0;
    do {
        reversed[n++] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < n; ++i)
        out[i] = reversed[n - 1 - i];
    return n;
}

void WriteLineNumber(int32_t line, char fill)
{
    WriteScaledNumber(StatusBuffer + LineFieldOffset, LineFieldWidth, uint64_t(std::max(line, 0)),
                      1000, LineUnits, fill);
}

void WriteColumnNumber(int column, char fill)
{
    WriteScaledNumber(StatusBuffer + ColumnFieldOffset, ColumnFieldWidth,
                      uint64_t(std::max(column, 0)), 1000, LineUnits, fill);
}

// Writes nothing when off, so an old letter goes away only because the buffer was refilled
// beforehand.
void WriteFlag(int offset, bool on, char letter)
{
    if (on)
        StatusBuffer[offset] = letter;
}

void WriteEveryField(const StatusFacts& facts, char fill)
{
    std::memcpy(StatusBuffer + LineLabelOffset, "L ", 2);
    WriteLineNumber(facts.line, fill);
    std::memcpy(StatusBuffer + ColumnLabelOffset, "C ", 2);
    WriteColumnNumber(facts.column, fill);
    WriteFlag(InsertFlagOffset, facts.insertMode, 'I');
    WriteFlag(AutoIndentFlagOffset, facts.autoIndent, 'A');
    WriteFlag(WordWrapFlagOffset, facts.wordWrap, 'W');
    WriteFlag(MacroFlagOffset, facts.recording || facts.paused, facts.paused ? 'P' : 'R');
    WriteFlag(BoxDrawFlagOffset, facts.boxDrawing, 'B');
    WriteScaledNumber(StatusBuffer + FreeMemoryOffset, FreeMemoryWidth, facts.freeKb, 1024,
                      MemoryUnits, fill);
    StatusBuffer[ModifiedMarkOffset] = facts.modified ? '*' : ' ';
    size_t nameLength = strnlen(facts.fileName, FileNameWidth);
    std::memcpy(StatusBuffer + FileNameOffset, facts.fileName, nameLength);
}

} // namespace

void InitStatusFields()
{
    std::memset(StatusBuffer, ' ', StatusBufferSize);
    ShownLine = NoShownLine;
    ShownColumn = NoShownColumn;
    ShownFreeKb = NoShownFreeKb;
}

void WriteScaledNumber(char* field, int width, uint64_t value, unsigned divisor,
                       std::span<const char* const> units, char fill)
{
    std::memset(field, fill, size_t(width));
    char text[24];
    int length = 0;
    // Moves to the next unit until the text fits, dropping the remainder: in a width of 5 with
    // divisor 1000, 123456 becomes 123k. If even the last unit is too wide, the copy below cuts
    // off its right end.
    for (size_t unit = 0; unit < units.size(); ++unit) {
        length = DecimalDigits(value, text);
        size_t unitLength = std::strlen(units[unit]);
        std::memcpy(text + length, units[unit], unitLength);
        length += int(unitLength);
        if (length <= width || unit + 1 == units.size())
            break;
        value /= divisor;
    }
    std::memcpy(field, text, size_t(std::min(length, width)));
}

// A changed mode flag or file name is not noticed here; it appears when StatusDirty is set.
StatusSpan UpdateStatusBuffer(const StatusFacts& facts, char fill)
{
    if (StatusBuffer[ModifiedMarkOffset] != (facts.modified ? '*' : ' '))
        StatusDirty = true;
    if (facts.freeKb != ShownFreeKb) {
        StatusDirty = true;
        ShownFreeKb = facts.freeKb;
    }
    if (StatusDirty) {
        std::memset(StatusBuffer, fill, StatusBufferSize);
        ShownLine = NoShownLine;
        ShownColumn = NoShownColumn;
    }
    StatusSpan span{0, 0};
    if (facts.column != ShownColumn) {
        WriteColumnNumber(facts.column, fill);
        span = {ColumnFieldOffset, ColumnFieldOffset + ColumnFieldWidth + 1};
        ShownColumn = facts.column;
    }
    if (facts.line != ShownLine) {
        WriteLineNumber(facts.line, fill);
        // When both numbers changed, the span runs from the line field to the column's end, kept
        // by the max.
        span.first = LineFieldOffset;
        span.end = std::max(span.end, LineFieldOffset + LineFieldWidth + 1);
        ShownLine = facts.line;
    }
    if (StatusDirty) {
        StatusDirty = false;
        WriteEveryField(facts, fill);
        span = {0, StatusBufferSize};
    }
    return span;
}

/*
 * Packs the help screen into one byte string while compiling and unpacks it a line at a time when
 * it is shown. The line list is turned into pieces of text at fixed columns, checked for fit, then
 * packed with the wider gaps as runs. Each stored line ends in a 0 byte, and a line with no bytes
 * ends the text. The reader keeps no state: the caller holds the offset and passes it back for the
 * next line.
 */
#include "ui/help_text.h"

#include <array>
#include <iterator>

namespace {

// ---- Packing the layout, at compile time

// Where each line's pieces come from, in line order.
enum class LineKind : uint8_t {
    Title,
    Legend,
    Blank,
    UpperHeadings,
    LowerHeadings,
    Notes,
    UndoRedo,
    Upper,
    Lower
};

struct LineSource {
    LineKind kind;
    uint8_t row; // the entry row, for Upper and Lower
};

// The order here is the order on the screen. The second number picks the row of an entry table and
// is ignored for the other kinds.
constexpr LineSource HelpLines[] = {
    {LineKind::Title, 0},         // 1
    {LineKind::Legend, 0},        // 2
    {LineKind::Blank, 0},         // 3
    {LineKind::UpperHeadings, 0}, // 4
    {LineKind::Blank, 0},         // 5
    {LineKind::Upper, 0},         // 6
    {LineKind::Upper, 1},         // 7
    {LineKind::Upper, 2},         // 8
    {LineKind::Upper, 3},         // 9
    {LineKind::Upper, 4},         // 10
    {LineKind::Upper, 5},         // 11
    {LineKind::Upper, 6},         // 12
    {LineKind::Upper, 7},         // 13
    {LineKind::Notes, 0},         // 14
    {LineKind::LowerHeadings, 0}, // 15
    {LineKind::UndoRedo, 0},      // 16
    {LineKind::Lower, 0},         // 17
    {LineKind::Lower, 1},         // 18
    {LineKind::Lower, 2},         // 19
    {LineKind::Lower, 3},         // 20
    {LineKind::Lower, 4},         // 21
    {LineKind::Lower, 5},         // 22
    {LineKind::Lower, 6},         // 23
    {LineKind::Lower, 7},         // 24
    {LineKind::Lower, 8},         // 25
};
static_assert(std::size(HelpLines) == HelpLineCount);
// The rows named above run from 0 to 7 and from 0 to 8, so a row added to either table also needs
// its own line in the list.
static_assert(std::size(HelpUpperEntries) == 8 && std::size(HelpLowerEntries) == 9);

// The pieces of one line, left to right.
struct LinePieces {
    // An entry row fills all six: three labels and three keys.
    HelpPiece pieces[6];
    int count = 0;

    constexpr void Add(uint8_t column, std::string_view text) { pieces[count++] = {column, text}; }
};

constexpr LinePieces PiecesOf(LineSource line)
{
    LinePieces out{};
    auto addEntries = [&out](const HelpEntry(&row)[3]) {
        for (int n = 0; n < 3; ++n) {
            out.Add(HelpLabelColumns[n], row[n].label);
            out.Add(HelpKeyColumns[n], row[n].key);
        }
    };
    switch (line.kind) {
    case LineKind::Title:
        out.Add(1, HelpTitle);
        break;
    case LineKind::Legend:
        for (const HelpPiece& piece : HelpLegend)
            out.Add(piece.column, piece.text);
        break;
    case LineKind::Blank:
        // One blank is stored because a line without bytes would read as the end of the text.
        out.Add(1, " ");
        break;
    case LineKind::UpperHeadings:
        for (const HelpPiece& piece : HelpUpperHeadings)
            out.Add(piece.column, piece.text);
        break;
    case LineKind::LowerHeadings:
        for (const HelpPiece& piece : HelpLowerHeadings)
            out.Add(piece.column, piece.text);
        break;
    case LineKind::Notes:
        for (const HelpPiece& piece : HelpNotes)
            out.Add(piece.column, piece.text);
        break;
    case LineKind::UndoRedo:
        for (const HelpPiece& piece : HelpUndoRedo)
            out.Add(piece.column, piece.text);
        break;
    case LineKind::Upper:
        addEntries(HelpUpperEntries[line.row]);
        break;
    case LineKind::Lower:
        addEntries(HelpLowerEntries[line.row]);
        break;
    }
    return out;
}

// A gap of more than two blanks is stored as a run, which takes two bytes.
constexpr bool GapIsRun(int gap)
{
    // Two blanks cost two bytes either way; from three on the run is shorter.
    return gap > 2;
}

// Every piece starts right of the one before it, every gap fits one blank
// run, and every line fits the expansion buffer.
constexpr bool LayoutFits()
{
    for (LineSource line : HelpLines) {
        LinePieces p = PiecesOf(line);
        // The first column not yet written, counted from 1.
        int column = 1;
        for (int n = 0; n < p.count; ++n) {
            // A gap of HelpRepeatFlag or more would be read back as a repeated byte instead of
            // blanks.
            int gap = p.pieces[n].column - column;
            if (gap < 0 || gap >= HelpRepeatFlag)
                return false;
            column = p.pieces[n].column + int(p.pieces[n].text.size());
        }
        // A piece of 5 bytes at column 1 leaves column at 6, so the line's length is column - 1.
        if (column - 1 > HelpLineCapacity)
            return false;
    }
    return true;
}
static_assert(LayoutFits(), "help pieces overlap, or a line is too long");

// Calls put(byte) for every byte of the stored form, in order.
template <class Put> constexpr void PackInto(Put put)
{
    for (LineSource line : HelpLines) {
        LinePieces p = PiecesOf(line);
        int column = 1;
        for (int n = 0; n < p.count; ++n) {
            int gap = p.pieces[n].column - column;
            // With column at 11, a piece at 16 has a gap of 5 and stores HelpRunByte and 5; a
            // piece at 13 stores two plain blanks.
            if (GapIsRun(gap)) {
                put(HelpRunByte);
                put(uint8_t(gap));
            } else {
                for (int k = 0; k < gap; ++k)
                    put(uint8_t(' '));
            }
            // Text goes in unescaped, so a 0 or HelpRunByte inside a piece would be read back as a
            // line end or a run.
            for (char ch : p.pieces[n].text)
                put(uint8_t(ch));
            column = p.pieces[n].column + int(p.pieces[n].text.size());
        }
        put(uint8_t(0));
    }
    put(uint8_t(0)); // the empty line that ends the text
}

constexpr size_t PackedSize()
{
    size_t size = 0;
    // A dry run of the packer that only counts, so the array's size follows the layout by itself.
    PackInto([&size](uint8_t) { ++size; });
    return size;
}

constexpr std::array<uint8_t, PackedSize()> Pack()
{
    std::array<uint8_t, PackedSize()> packed{};
    size_t at = 0;
    PackInto([&](uint8_t byte) { packed[at++] = byte; });
    return packed;
}

constexpr std::array<uint8_t, PackedSize()> PackedHelpText = Pack();

} // namespace

// The span points at a constant that lives as long as the program, so callers may keep it.
std::span<const uint8_t> StoredHelpText()
{
    return PackedHelpText;
}

// ---- Reading the stored form

int ExpandHelpLine(std::span<const uint8_t> text, size_t& at, char* out)
{
    // The offset stays put at the end of the text, so calling again gives -1 again.
    if (at >= text.size() || text[at] == 0)
        return -1;
    int length = 0;
    auto put = [&](uint8_t ch, int count) {
        // Bytes beyond the buffer's capacity are dropped but still read, so the offset reaches the
        // next line even when this one is cut.
        for (int k = 0; k < count && length < HelpLineCapacity; ++k)
            out[length++] = char(ch);
    };
    while (at < text.size() && text[at] != 0) {
        uint8_t byte = text[at++];
        if (byte != HelpRunByte) {
            put(byte, 1);
            continue;
        }
        // A run cut off by the end of the text adds nothing.
        if (at >= text.size())
            break;
        uint8_t kind = text[at++];
        if (kind < HelpRepeatFlag) {
            put(' ', kind);
        } else if (at < text.size()) {
            // The byte after the count is taken as data, so a 0 here does not end the line. A
            // count byte of HelpRepeatFlag + 4 writes it four times.
            put(text[at++], kind - HelpRepeatFlag);
        }
    }
    if (at < text.size())
        ++at; // the line's 0 byte
    // No terminator is written to the buffer; the length alone tells where the line ends.
    return length;
}

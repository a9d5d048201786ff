// Cutting the bytes of a text file into the editor's lines.
//
// Lines end with LF; a CR directly before the LF goes with it, any other CR
// is text. A line holds at most 512 bytes: a longer one is cut into 512-byte
// pieces. Under utf8 a line holds at most 512 columns of characters (a tab
// one), in at most MaxLineBytes bytes: a longer one is cut between
// characters. The file is read in chunks, and the unfinished line at the end
// of a chunk (at most 513 bytes: 512 characters and the CR of a line end
// whose LF is still to come; under utf8 MaxLineBytes and the CR) is carried
// to the front of the next one, so a chunk boundary never changes where
// lines end.
#pragma once

#include "text/line_columns.h"
#include "text/line_node.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr size_t MaxCarryLength = MaxLineLength + 1;
// An LF is looked for in at most this many bytes: a full line, its CR, its LF.
constexpr size_t LineEndSearchLength = MaxLineLength + 2;
// The same under utf8.
constexpr size_t MaxUtf8CarryLength = MaxLineBytes + 1;
constexpr size_t Utf8LineEndSearchLength = MaxLineBytes + 2;

enum LineEndKind : int8_t {
    NoLineEndSeen = -1,
    LfLineEnds = 0,
    CrLfLineEnds = 1,
};

struct LineSplitState {
    uint8_t carry[MaxUtf8CarryLength]; // the unfinished line, put before the next chunk
    size_t carryLength = 0;
    size_t longLineSplits = 0;       // pieces cut from lines longer than a line holds
    int8_t lineEnds = NoLineEndSeen; // LineEndKind of the first line end
    bool utf8 = false;               // lines are cut by columns of UTF-8 characters
};

// The bytes of the first line piece of a line of `length` bytes longer than
// 512: 512 under cp437; under utf8 as many whole characters as 512 columns
// and MaxLineBytes bytes hold, which may be the whole line.
inline size_t LinePiece(const LineSplitState& state, const uint8_t* data, size_t length)
{
    if (!state.utf8)
        return MaxLineLength;
    return size_t(PieceOfColumns(data, int(length < MaxLineBytes + 1 ? length : MaxLineBytes + 1),
                                 MaxLineLength, MaxLineBytes));
}

// The largest chunk a single read fills: 3840 paragraphs.
constexpr size_t MaxReadChunkParagraphs = 3840;
constexpr size_t MaxReadChunkBytes = MaxReadChunkParagraphs * 16;

// Chunk size in 16-byte paragraphs from the pool statistics: a quarter of
// the free memory, at most 3840 (61,440 bytes), and no more than the largest
// free block. Reading needs more than 32 (512 bytes).
size_t ReadChunkParagraphs(size_t totalFreeParagraphs, size_t largestFreeParagraphs);

// Splits `data` (the carry already in front of it), handing each line to
// `store(text, length)`, which returns false when it cannot keep the line.
// At the end of the file the remainder is the last line, without one final
// 0x1A byte, and nothing when it is empty; otherwise a short remainder with
// no LF becomes the carry. False when `store` refused a line.
template <class Store>
bool SplitChunk(const uint8_t* data, size_t length, bool endOfFile, LineSplitState& state,
                Store&& store)
{
    state.carryLength = 0;
    const size_t searchLength = state.utf8 ? Utf8LineEndSearchLength : LineEndSearchLength;
    const size_t carryLimit = state.utf8 ? MaxUtf8CarryLength : MaxCarryLength;
    while (length > 0) {
        const size_t window = length < searchLength ? length : searchLength;
        const auto* lf = static_cast<const uint8_t*>(std::memchr(data, '\n', window));
        size_t lineLength;
        size_t consumed;
        size_t piece = 0;
        if (lf != nullptr) {
            const size_t before = size_t(lf - data);
            const bool cr = before > 0 && data[before - 1] == '\r';
            lineLength = before - (cr ? 1 : 0);
            consumed = before + 1;
            if (lineLength > MaxLineLength &&
                (piece = LinePiece(state, data, lineLength)) < lineLength) {
                lineLength = consumed = piece;
                ++state.longLineSplits;
            } else if (state.lineEnds == NoLineEndSeen) {
                state.lineEnds = cr ? CrLfLineEnds : LfLineEnds;
            }
        } else if (!endOfFile && length <= carryLimit) {
            std::memcpy(state.carry, data, length);
            state.carryLength = length;
            return true;
        } else if (length > MaxLineLength && (piece = LinePiece(state, data, length)) < length) {
            lineLength = consumed = piece;
            ++state.longLineSplits;
        } else {
            lineLength = consumed = length;
            if (data[length - 1] == 0x1A)
                --lineLength;
            if (lineLength == 0)
                return true;
        }
        if (!store(data, lineLength))
            return false;
        data += consumed;
        length -= consumed;
    }
    return true;
}

// Cutting the bytes of a text file into the editor's lines.
//
// Lines end with LF; a CR directly before the LF goes with it, any other CR
// is text. A line holds at most 512 bytes: a longer one is cut into 512-byte
// pieces. The file is read in chunks, and the unfinished line at the end of
// a chunk (at most 513 bytes: 512 characters and the CR of a line end whose
// LF is still to come) is carried to the front of the next one, so a chunk
// boundary never changes where lines end.
#pragma once

#include "text/line_node.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr size_t MaxCarryLength = MaxLineLength + 1;
// An LF is looked for in at most this many bytes: a full line, its CR, its LF.
constexpr size_t LineEndSearchLength = MaxLineLength + 2;

enum LineEndKind : int8_t {
    NoLineEndSeen = -1,
    LfLineEnds = 0,
    CrLfLineEnds = 1,
};

struct LineSplitState {
    uint8_t carry[MaxCarryLength]; // the unfinished line, put before the next chunk
    size_t carryLength = 0;
    size_t longLineSplits = 0;       // pieces cut from lines longer than 512 bytes
    int8_t lineEnds = NoLineEndSeen; // LineEndKind of the first line end
};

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
    while (length > 0) {
        const size_t window = length < LineEndSearchLength ? length : LineEndSearchLength;
        const auto* lf = static_cast<const uint8_t*>(std::memchr(data, '\n', window));
        size_t lineLength;
        size_t consumed;
        if (lf != nullptr) {
            const size_t before = size_t(lf - data);
            const bool cr = before > 0 && data[before - 1] == '\r';
            lineLength = before - (cr ? 1 : 0);
            consumed = before + 1;
            if (lineLength > MaxLineLength) {
                lineLength = consumed = MaxLineLength;
                ++state.longLineSplits;
            } else if (state.lineEnds == NoLineEndSeen) {
                state.lineEnds = cr ? CrLfLineEnds : LfLineEnds;
            }
        } else if (!endOfFile && length <= MaxCarryLength) {
            std::memcpy(state.carry, data, length);
            state.carryLength = length;
            return true;
        } else if (length > MaxLineLength) {
            lineLength = consumed = MaxLineLength;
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

// The file reader's line splitter: a file read in chunks of any size the
// reader may take gives the lines, the long-line cuts and the line-end kind
// that one pass over the whole file gives. The first bytes choose the chunk
// sizes; the rest is the file.
#include "files/line_splitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Split {
    std::vector<std::string> lines;
    size_t longLineSplits = 0;
    int8_t lineEnds = NoLineEndSeen;
};

// The rules in one pass, written for clarity rather than speed: a line ends
// at LF (a CR just before it goes too) within its first 514 bytes; a longer
// one is cut into 512-byte pieces; the last line may lack its LF, and loses
// one final 1Ah byte.
Split OnePass(const uint8_t* data, size_t size)
{
    Split split;
    size_t at = 0;
    while (at < size) {
        size_t lf = at;
        while (lf < size && lf - at < LineEndSearchLength && data[lf] != '\n')
            ++lf;
        if (lf < size && data[lf] == '\n') {
            const bool cr = lf > at && data[lf - 1] == '\r';
            const size_t length = lf - at - (cr ? 1 : 0);
            if (length > MaxLineLength) {
                split.lines.emplace_back(reinterpret_cast<const char*>(data + at), MaxLineLength);
                ++split.longLineSplits;
                at += MaxLineLength;
                continue;
            }
            if (split.lineEnds == NoLineEndSeen)
                split.lineEnds = cr ? CrLfLineEnds : LfLineEnds;
            split.lines.emplace_back(reinterpret_cast<const char*>(data + at), length);
            at = lf + 1;
        } else if (size - at > MaxLineLength) {
            split.lines.emplace_back(reinterpret_cast<const char*>(data + at), MaxLineLength);
            ++split.longLineSplits;
            at += MaxLineLength;
        } else {
            size_t length = size - at;
            if (data[size - 1] == 0x1A)
                --length;
            if (length > 0)
                split.lines.emplace_back(reinterpret_cast<const char*>(data + at), length);
            break;
        }
    }
    return split;
}

// As the reader does it: each chunk buffer holds the carry and then what
// one read gave.
Split InChunks(const uint8_t* data, size_t size, const uint8_t* sizes, size_t sizeCount)
{
    Split split;
    LineSplitState state;
    std::vector<uint8_t> buffer;
    auto store = [&split](const uint8_t* text, size_t length) {
        split.lines.emplace_back(reinterpret_cast<const char*>(text), length);
        return true;
    };
    size_t at = 0;
    bool endOfFile = false;
    for (size_t turn = 0; !endOfFile; ++turn) {
        // A chunk of 33 to 48 paragraphs: the reader never reads with less, and
        // small chunks put many boundaries inside and around long lines.
        const size_t chunk = (33 + (sizeCount > 0 ? sizes[turn % sizeCount] % 16 : 0)) * 16;
        buffer.assign(chunk, 0);
        const size_t asked = chunk - state.carryLength;
        const size_t got = std::min(asked, size - at);
        std::memcpy(buffer.data() + state.carryLength, data + at, got);
        at += got;
        endOfFile = got < asked;
        std::memcpy(buffer.data(), state.carry, state.carryLength);
        SplitChunk(buffer.data(), state.carryLength + got, endOfFile, state, store);
    }
    split.longLineSplits = state.longLineSplits;
    split.lineEnds = state.lineEnds;
    return split;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t sizeCount = std::min<size_t>(data[0] % 8, size - 1);
    const uint8_t* sizes = data + 1;
    const uint8_t* file = data + 1 + sizeCount;
    const size_t fileSize = size - 1 - sizeCount;
    const Split whole = OnePass(file, fileSize);
    const Split chunked = InChunks(file, fileSize, sizes, sizeCount);
    if (whole.lines != chunked.lines || whole.longLineSplits != chunked.longLineSplits ||
        whole.lineEnds != chunked.lineEnds)
        std::abort();
    return 0;
}

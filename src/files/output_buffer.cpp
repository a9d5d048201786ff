#include "files/output_buffer.h"

#include "platform/dos_files.h"

#include <cstring>

// Written text is sent on to the disk in steps of this many bytes.
constexpr uint64_t StartDiskWriteBytes = uint64_t(4) << 20;

bool FlushOutput(OutputBuffer& out)
{
    if (out.failure != OutputOk)
        return false;
    if (out.filled == 0)
        return true;
    size_t written = 0;
    if (DosWrite(out.handle, out.data, out.filled, written) != 0)
        out.failure = OutputWriteError;
    else if (written < out.filled)
        out.failure = OutputDiskFull;
    out.filled = 0;
    out.written += written;
    // The disk takes the text while the rest is still being written, so
    // the flush at the end has little left to wait for.
    if (out.failure == OutputOk && out.written - out.sentToDisk >= StartDiskWriteBytes) {
        DosStartFlush(out.handle, out.sentToDisk, out.written - out.sentToDisk);
        out.sentToDisk = out.written;
    }
    return out.failure == OutputOk;
}

// Copies bytes in, writing the buffer out each time it is full.
static bool Append(OutputBuffer& out, const uint8_t* bytes, size_t length)
{
    while (length > 0) {
        if (out.filled == out.size && !FlushOutput(out))
            return false;
        const size_t room = out.size - out.filled;
        const size_t piece = length < room ? length : room;
        std::memcpy(out.data + out.filled, bytes, piece);
        out.filled += piece;
        bytes += piece;
        length -= piece;
    }
    return true;
}

bool AddOutput(OutputBuffer& out, const void* text, size_t length, const char* lineEnd)
{
    if (out.failure != OutputOk)
        return false;
    const size_t endLength = std::strlen(lineEnd);
    if (out.filled + length + endLength >= out.size && !FlushOutput(out))
        return false;
    // Most lines fit whole.
    if (out.filled + length + endLength <= out.size) {
        std::memcpy(out.data + out.filled, text, length);
        std::memcpy(out.data + out.filled + length, lineEnd, endLength);
        out.filled += length + endLength;
        return true;
    }
    return Append(out, static_cast<const uint8_t*>(text), length) &&
           Append(out, reinterpret_cast<const uint8_t*>(lineEnd), endLength);
}

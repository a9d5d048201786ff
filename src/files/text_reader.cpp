#include "files/text_reader.h"

#include "base/settings.h"
#include "base/text_utils.h"
#include "files/line_splitter.h"
#include "files/parallel_reader.h"
#include "platform/dos_files.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/follow_edits.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "ui/messages.h"

#include <cstring>

int8_t LastReadLineEnds;
bool LastReadByteOrderMark;
FileIdentity LastReadIdentity;

void InitTextReader()
{
    LastReadLineEnds = NoLineEndSeen;
    LastReadByteOrderMark = false;
    LastReadIdentity = FileIdentity{};
}

// A chunk of 32 paragraphs or less cannot hold a line and its carry; under
// utf8, where a line may take MaxLineBytes, one of 129 or less.
static size_t MinReadChunkParagraphs()
{
    return Utf8Text() ? MaxUtf8CarryLength / 16 + 1 : 32;
}

// Blocks asked for in a row: all are held until the last, which is used, so
// the chunk sits above the room of three chunks that the new lines will take.
constexpr int ChunkTries = 4;

// Takes the chunk buffer; NullAddr when the pool is too low to read.
static PoolAddr TakeChunk(size_t& bytes)
{
    const size_t paragraphs = ReadChunkParagraphs(PoolTotalFree(), PoolLargestFree());
    if (paragraphs <= MinReadChunkParagraphs())
        return NullAddr;
    bytes = paragraphs * 16;
    PoolAddr taken[ChunkTries];
    int count = 0;
    while (count < ChunkTries && (taken[count] = PoolAlloc(bytes)) != NullAddr)
        ++count;
    for (int i = 0; i + 1 < count; ++i)
        PoolFree(taken[i], bytes);
    return count > 0 ? taken[count - 1] : NullAddr;
}

// Each line goes in after the one before and becomes the current line. The
// other windows and the block marks follow once a chunk is stored: all its
// lines go in one after another below the same line, so that counts as
// inserting them together.
static bool StoreLine(const uint8_t* text, size_t length)
{
    if (!EnsureLine() || NodeCreateAfter(uint16_t(length), text, CurrentBufferRecord) == NullAddr)
        return false;
    LineNext();
    return true;
}

// Splits a chunk into lines after the current line; false when memory ran
// out.
static bool StoreChunk(const uint8_t* data, size_t length, bool endOfFile, LineSplitState& state)
{
    const int32_t storedAfter = CurrentBuffer.currentLineNumber;
    const bool stored = SplitChunk(data, length, endOfFile, state, StoreLine);
    if (const int32_t count = CurrentBuffer.currentLineNumber - storedAfter; count > 0) {
        FollowInsertedLines(storedAfter, count);
        CurrentBuffer.Modified = 1;
    }
    return stored;
}

// The reading of a file starts: under utf8 a byte-order mark at the file's
// start is no text; it is noted, so the file is written back with it.
static LineSplitState StartReading()
{
    LineSplitState state;
    state.utf8 = Utf8Text();
    LastReadByteOrderMark = false;
    return state;
}

static size_t SkipByteOrderMark(const uint8_t* data, size_t length)
{
    if (!Utf8Text() || length < sizeof ByteOrderMarkBytes ||
        std::memcmp(data, ByteOrderMarkBytes, sizeof ByteOrderMarkBytes) != 0)
        return 0;
    LastReadByteOrderMark = true;
    return sizeof ByteOrderMarkBytes;
}

static int EndReading(const LineSplitState& state, int result)
{
    LastReadLineEnds = state.lineEnds;
    if (result == LoadOutOfMemory)
        ShowErrorBox("Entire file NOT loaded");
    if (state.longLineSplits > 0)
        ShowErrorBox("Long lines split");
    return result;
}

static void ShowLinesRead(int32_t linesRead)
{
    char count[FormatNumberSize];
    FormatNumber(uint32_t(linesRead), count);
    ShowStatusMessage(JoinMessage({count, " lines read..."}));
}

// The file a chunk at a time, each chunk taken from the pool as it stands.
static int ReadInChunks(int handle, LineSplitState& state)
{
    const int32_t linesBefore = CurrentBuffer.lineCount;
    int result = 0;
    bool endOfFile = false;
    bool firstChunk = true;
    while (result == 0 && !endOfFile) {
        size_t chunkBytes = 0;
        const PoolAddr chunk = TakeChunk(chunkBytes);
        if (chunk == NullAddr) {
            result = LoadOutOfMemory;
            break;
        }
        if (CurrentBuffer.lineCount > linesBefore)
            ShowLinesRead(CurrentBuffer.lineCount - linesBefore);
        auto* buffer = PoolAt<uint8_t>(chunk);
        const size_t asked = chunkBytes - state.carryLength;
        size_t got = 0;
        if (const int error = DosRead(handle, buffer + state.carryLength, asked, got)) {
            ShowErrorBox("Read error.");
            result = error;
            got = 0;
        }
        endOfFile = got < asked;
        CopyBytes(buffer, state.carry, state.carryLength);
        const size_t skipped = firstChunk ? SkipByteOrderMark(buffer, got) : 0;
        firstChunk = false;
        if (!StoreChunk(buffer + skipped, state.carryLength + got - skipped, endOfFile, state))
            result = LoadOutOfMemory;
        PoolFree(chunk, chunkBytes);
    }
    return result;
}

int ReadTextFile(const char* name)
{
    int handle = -1;
    if (DosOpen(name, 'r', handle) != 0) {
        ShowErrorBox("Open error.");
        return LoadCannotOpen;
    }
    LastReadIdentity = IdentityOfHandle(handle);
    ShowStatusMessage("Reading...");

    LineSplitState state = StartReading();
    ReadSummary summary;
    int result = 0;
    if (ReadInParallel(handle, summary)) {
        if (summary.progressLines > 0)
            ShowLinesRead(summary.progressLines);
        state.longLineSplits = summary.longLineSplits;
        state.lineEnds = summary.lineEnds;
        LastReadByteOrderMark = summary.byteOrderMark;
    } else {
        result = ReadInChunks(handle, state);
    }
    DosClose(handle);
    return EndReading(state, result);
}

int ReadTextBytes(const uint8_t* data, size_t length)
{
    LineSplitState state = StartReading();
    const size_t skipped = SkipByteOrderMark(data, length);
    return EndReading(
        state, StoreChunk(data + skipped, length - skipped, true, state) ? 0 : LoadOutOfMemory);
}

#include "files/parallel_reader.h"

#include "base/settings.h"
#include "files/line_splitter.h"
#include "files/text_reader.h"
#include "platform/dos_files.h"
#include "platform/memory_map.h"
#include "platform/worker_threads.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/follow_edits.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "text/undo_recording.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

ParallelReadLimits Limits = DefaultParallelReadLimits();

constexpr int MaxSegments = 64;
// The layout check adds up the pool the lines of each 16 KB of the file take.
constexpr int BinShift = 14;
// A chunk spans at most this many bins.
constexpr uint64_t BinsPerChunk = 5;
// Room the chunked read keeps free beyond its lines: its chunk and the three
// below it, and one to spare.
constexpr uint64_t ChunksOfRoom = 5;
// The last segment is read this far past the room of its lines, so that the
// byte after its last line (a final 0x1A) is still there when the split
// looks at it.
constexpr size_t TailSlack = 8;

// One part of the file, beginning at a line's start and ending just after a
// line end (or at the end of the file), and what the passes made of it.
struct Segment {
    uint64_t begin = 0;
    uint64_t end = 0;
    int32_t lines = 0;          // first pass: lines it holds
    uint64_t poolBytes = 0;     // first pass: pool its lines take, end to end
    uint32_t lastNodeBytes = 0; // first pass: pool of its last line
    size_t longLineSplits = 0;
    int8_t lineEnds = NoLineEndSeen;
    bool failed = false;          // a read failed, or the passes did not agree
    uint8_t* run = nullptr;       // second pass: where its nodes go
    PoolAddr before = NullAddr;   // the node before its first one
    PoolAddr after = NullAddr;    // the node after its last one
    PoolAddr lastNode = NullAddr; // second pass: its last node
};

struct ReadJob {
    int handle;
    uint64_t fileSize;
    uint64_t textStart; // after a byte-order mark, where the lines begin
    size_t chunkBytes;  // the chunked read's chunk
    Segment segments[MaxSegments];
    int count;
    uint8_t* scratch; // the first pass's bins and read buffers
    size_t scratchBytes;
    uint32_t* bins;
    uint64_t binCount;
    uint64_t lastChunk;       // where the chunked read's last chunk starts
    int32_t linesOfLastChunk; // lines it stores
    bool followFailed;
};

bool ReadExactly(int handle, uint64_t offset, uint8_t* buffer, size_t bytes)
{
    size_t got = 0;
    return DosReadAt(handle, offset, buffer, bytes, got) == 0 && got == bytes;
}

// A split as the chunked read splits, in the encoding of the text.
LineSplitState StartSplit()
{
    LineSplitState state;
    state.utf8 = Utf8Text();
    return state;
}

size_t CarryLimit()
{
    return Utf8Text() ? MaxUtf8CarryLength : MaxCarryLength;
}

// Cuts the file into `wanted` segments or fewer: each but the first begins
// just after the first LF at or after its even share of the file. A share
// without an LF in its first 4 KB joins the one before.
bool CutSegments(ReadJob& job, int wanted)
{
    uint64_t begin = job.textStart;
    job.count = 0;
    for (int k = 1; k < wanted; ++k) {
        const uint64_t at = job.fileSize * uint64_t(k) / uint64_t(wanted);
        if (at <= begin)
            continue;
        uint8_t probe[4096];
        size_t got = 0;
        if (DosReadAt(job.handle, at, probe, sizeof probe, got) != 0)
            return false;
        const auto* lf = static_cast<const uint8_t*>(std::memchr(probe, '\n', got));
        if (lf == nullptr)
            continue;
        const uint64_t cut = at + uint64_t(lf - probe) + 1;
        if (cut >= job.fileSize)
            break;
        job.segments[job.count].begin = begin;
        job.segments[job.count++].end = cut;
        begin = cut;
    }
    job.segments[job.count].begin = begin;
    job.segments[job.count++].end = job.fileSize;
    return true;
}

void AddToBin(ReadJob& job, uint64_t bin, uint32_t bytes)
{
    if (bytes > 0)
        std::atomic_ref<uint32_t>(job.bins[bin]).fetch_add(bytes, std::memory_order_relaxed);
}

// First pass: the lines of a segment, split as the chunked read splits them,
// read a piece at a time into `buffer` behind the carry, as that read does.
void MeasureSegment(ReadJob& job, Segment& segment, uint8_t* buffer)
{
    const bool last = segment.end == job.fileSize;
    LineSplitState state = StartSplit();
    uint64_t bufferStart = 0; // file offset of buffer[0]
    uint64_t bin = 0;
    uint32_t binBytes = 0;
    auto measure = [&](const uint8_t* text, size_t length) {
        const auto bytes = uint32_t(NodeBlockSize(unsigned(length)));
        const uint64_t at = (bufferStart + uint64_t(text - buffer)) >> BinShift;
        if (at != bin) {
            AddToBin(job, bin, binBytes);
            bin = at;
            binBytes = 0;
        }
        binBytes += bytes;
        ++segment.lines;
        segment.poolBytes += bytes;
        segment.lastNodeBytes = bytes;
        return true;
    };
    for (uint64_t offset = segment.begin; offset < segment.end;) {
        const size_t asked = size_t(std::min<uint64_t>(Limits.pieceBytes, segment.end - offset));
        if (!ReadExactly(job.handle, offset, buffer + state.carryLength, asked)) {
            segment.failed = true;
            return;
        }
        std::memcpy(buffer, state.carry, state.carryLength);
        bufferStart = offset - state.carryLength;
        offset += asked;
        SplitChunk(buffer, state.carryLength + asked, last && offset == segment.end, state,
                   measure);
    }
    AddToBin(job, bin, binBytes);
    segment.failed = state.carryLength != 0;
    segment.longLineSplits = state.longLineSplits;
    segment.lineEnds = state.lineEnds;
}

// Where the chunked read's chunk that starts at `start` (a line's start, the
// chunk running to `start` + its size) leaves its carry: after the last LF
// in it, and then after the pieces the split cuts from the line that
// follows, while more than a carry of it lies in the chunk. `scratch` holds
// a chunk. ~0 when a read fails.
uint64_t CarryStart(const ReadJob& job, uint64_t start, uint8_t* scratch)
{
    const uint64_t end = start + job.chunkBytes;
    uint64_t lineStart = std::max(start, job.textStart);
    uint8_t tail[1024];
    for (uint64_t to = end; to > lineStart;) {
        const uint64_t from = to - std::min<uint64_t>(sizeof tail, to - lineStart);
        if (!ReadExactly(job.handle, from, tail, size_t(to - from)))
            return ~uint64_t(0);
        if (const void* lf = memrchr(tail, '\n', size_t(to - from))) {
            lineStart = from + uint64_t(static_cast<const uint8_t*>(lf) - tail) + 1;
            break;
        }
        to = from;
    }
    const auto left = size_t(end - lineStart);
    if (left <= CarryLimit())
        return lineStart;
    // Where the pieces of a long line end depends on its characters: the
    // split itself says.
    if (!ReadExactly(job.handle, lineStart, scratch, left))
        return ~uint64_t(0);
    LineSplitState state = StartSplit();
    SplitChunk(scratch, left, false, state, [](const uint8_t*, size_t) { return true; });
    return end - state.carryLength;
}

// The chunks of the chunked read: the last one, the one whose read reaches
// the end of the file, and the lines it stores.
void FollowChunks(ReadJob& job)
{
    static_assert(MaxReadChunkBytes <= 65536, "a chunk is read onto the stack");
    uint8_t chunk[MaxReadChunkBytes];
    uint64_t start = 0;
    while (start + job.chunkBytes <= job.fileSize) {
        start = CarryStart(job, start, chunk);
        if (start > job.fileSize) {
            job.followFailed = true;
            return;
        }
    }
    job.lastChunk = start;
    const uint64_t textStart = std::max(start, job.textStart);
    const auto length = size_t(job.fileSize - textStart);
    if (!ReadExactly(job.handle, textStart, chunk, length)) {
        job.followFailed = true;
        return;
    }
    LineSplitState state = StartSplit();
    SplitChunk(chunk, length, true, state, [&](const uint8_t*, size_t) {
        ++job.linesOfLastChunk;
        return true;
    });
}

// Whether every chunk's lines fit in the room below it: no five bins in a
// row take more than three chunks of pool.
bool ChunksKeepTheirRoom(const ReadJob& job)
{
    uint64_t window = 0;
    for (uint64_t i = 0; i < job.binCount; ++i) {
        window += job.bins[i];
        if (i >= BinsPerChunk)
            window -= job.bins[i - BinsPerChunk];
        if (window > 3 * job.chunkBytes)
            return false;
    }
    return true;
}

PoolAddr AddressOf(const uint8_t* at)
{
    return PoolAddr(size_t(at - PoolBase) / 8);
}

// Second pass: the segment read again into the room of its lines, behind
// them, and turned into nodes from the front. Each line's node ends before
// the first byte still to be split, because every line takes more pool than
// file: so each piece can be read straight into place.
void BuildSegment(ReadJob& job, Segment& segment)
{
    const bool last = segment.end == job.fileSize;
    const uint64_t textBytes = segment.end - segment.begin;
    uint8_t* const runEnd = segment.run + segment.poolBytes;
    uint8_t* const text = runEnd + (last ? TailSlack : 0) - textBytes;
    if (text < segment.run) {
        segment.failed = true;
        return;
    }
    // Every page of the room is about to be written: all had in one call.
    FillPages(segment.run, size_t(segment.poolBytes) + (last ? TailSlack : 0));
    uint8_t* node = segment.run;
    PoolAddr before = segment.before;
    int32_t lines = 0;
    auto build = [&](const uint8_t* line, size_t length) {
        const size_t bytes = NodeBlockSize(unsigned(length));
        if (lines == segment.lines || bytes > size_t(runEnd - node))
            return false;
        std::memmove(node + NodeHeaderSize, line, length);
        auto* header = reinterpret_cast<LineNodeHeader*>(node);
        const PoolAddr self = AddressOf(node);
        header->prev = before;
        header->next = self + PoolAddr(bytes / 8);
        header->length = uint16_t(length);
        before = self;
        node += bytes;
        ++lines;
        return true;
    };
    LineSplitState state = StartSplit();
    uint64_t read = 0;
    uint64_t split = 0; // bytes turned into lines
    while (read < textBytes) {
        const size_t asked = size_t(std::min<uint64_t>(Limits.pieceBytes, textBytes - read));
        if (!ReadExactly(job.handle, segment.begin + read, text + read, asked)) {
            segment.failed = true;
            return;
        }
        read += asked;
        if (!SplitChunk(text + split, size_t(read - split), last && read == textBytes, state,
                        build)) {
            segment.failed = true;
            return;
        }
        split = read - state.carryLength;
    }
    segment.failed = lines != segment.lines || node != runEnd || state.carryLength != 0;
    if (lines > 0) {
        Node(before)->next = segment.after;
        segment.lastNode = before;
    }
}

// The first pass, with the chunk follower beside it; false when it failed.
bool MeasureFile(ReadJob& job)
{
    // The bins first, then a buffer for each segment, each on a line of its
    // own in the processor's cache.
    constexpr size_t CacheLine = 64;
    job.binCount = (job.fileSize >> BinShift) + 1;
    const size_t binBytes = (job.binCount * sizeof(uint32_t) + CacheLine - 1) & ~(CacheLine - 1);
    const size_t bufferBytes =
        (Limits.pieceBytes + MaxUtf8CarryLength + CacheLine - 1) & ~(CacheLine - 1);
    job.scratchBytes = binBytes + bufferBytes * size_t(job.count);
    job.scratch = static_cast<uint8_t*>(MapMemory(job.scratchBytes));
    if (job.scratch == nullptr)
        return false;
    job.bins = reinterpret_cast<uint32_t*>(job.scratch);
    auto pass = [&](int index) {
        if (index == job.count)
            FollowChunks(job);
        else
            MeasureSegment(job, job.segments[index],
                           job.scratch + binBytes + bufferBytes * size_t(index));
    };
    RunJobs(job.count + 1, pass);
    bool failed = job.followFailed || !ChunksKeepTheirRoom(job);
    for (int i = 0; i < job.count; ++i)
        failed = failed || job.segments[i].failed;
    UnmapMemory(job.scratch, job.scratchBytes);
    return !failed;
}

// Lays the segments' runs end to end from `first` and links each run's ends
// to its neighbours.
void PlaceRuns(ReadJob& job, PoolAddr first, PoolAddr before, PoolAddr after)
{
    auto* at = static_cast<uint8_t*>(PoolPointer(first));
    for (int i = 0; i < job.count; ++i) {
        Segment& segment = job.segments[i];
        segment.run = at;
        segment.before = before;
        at += segment.poolBytes;
        if (segment.lines > 0)
            before = AddressOf(at - segment.lastNodeBytes);
    }
    for (int i = job.count - 1; i >= 0; --i) {
        job.segments[i].after = after;
        if (job.segments[i].lines > 0)
            after = AddressOf(job.segments[i].run);
    }
}

bool FileUnchanged(const ReadJob& job)
{
    uint8_t beyond = 0;
    size_t got = 0;
    uint64_t size = 0;
    return DosReadAt(job.handle, job.fileSize, &beyond, 1, got) == 0 && got == 0 &&
           DosFileSize(job.handle, size) == 0 && size == job.fileSize;
}

} // namespace

ParallelReadLimits DefaultParallelReadLimits()
{
    return {size_t(1) << 20, size_t(1) << 20, 0, size_t(64) << 10};
}

void SetParallelReadLimits(const ParallelReadLimits& limits)
{
    Limits = limits;
    Limits.pieceBytes = std::max<size_t>(Limits.pieceBytes, 1024);
}

bool ReadInParallel(int handle, ReadSummary& summary)
{
    // Lines read into a file being edited go into its undo history one by
    // one, as the chunked read stores them.
    if (UndoRecording())
        return false;
    static ReadJob job;
    job = ReadJob{};
    job.handle = handle;
    job.chunkBytes = ReadChunkParagraphs(PoolTotalFree(), PoolLargestFree()) * 16;
    if (DosFileSize(handle, job.fileSize) != 0 || job.fileSize == 0 ||
        job.fileSize < Limits.fromBytes || job.chunkBytes != MaxReadChunkBytes)
        return false;
    // Under utf8 a byte-order mark at the start is no text; a file of no
    // more is left to the chunked read.
    uint8_t mark[sizeof ByteOrderMarkBytes];
    if (Utf8Text() && ReadExactly(handle, 0, mark, sizeof mark) &&
        std::memcmp(mark, ByteOrderMarkBytes, sizeof mark) == 0)
        job.textStart = sizeof mark;
    if (job.fileSize <= job.textStart)
        return false;
    const int processors = Limits.segments > 0 ? Limits.segments : UsableProcessors();
    const uint64_t bySize =
        std::max<uint64_t>(1, job.fileSize / std::max<uint64_t>(1, Limits.segmentBytes));
    const int wanted = int(std::min<uint64_t>({uint64_t(processors), bySize, MaxSegments - 1}));
    if (!CutSegments(job, wanted) || !MeasureFile(job))
        return false;

    uint64_t poolBytes = 0;
    int32_t lines = 0;
    for (int i = 0; i < job.count; ++i) {
        poolBytes += job.segments[i].poolBytes;
        lines += job.segments[i].lines;
    }
    // The chunked read would make the line after the end a line before its
    // first one; it comes first here too, in the block the lines then follow.
    const int32_t linesBefore = CurrentBuffer.lineCount;
    if (!EnsureLine())
        return false;
    const bool lineMade = CurrentBuffer.lineCount > linesBefore;
    const uint64_t allocated = poolBytes + TailSlack;
    const PoolAddr room = PoolFirstFit(NodeBlockSize(0));
    if (room == NullAddr || PoolFreeBlockSize(room) < allocated + ChunksOfRoom * job.chunkBytes)
        return false;
    if (const PoolAddr run = PoolAlloc(allocated); run != room) {
        PoolFree(run, allocated);
        return false;
    }

    PoolAddr before, after;
    InsertionPoint(CurrentBufferRecord, before, after);
    PlaceRuns(job, room, before, after);
    auto pass = [&](int index) { BuildSegment(job, job.segments[index]); };
    RunJobs(job.count, pass);
    bool failed = !FileUnchanged(job);
    for (int i = 0; i < job.count; ++i)
        failed = failed || job.segments[i].failed;
    if (failed) {
        PoolFree(room, allocated);
        return false;
    }
    PoolFree(room + PoolAddr(poolBytes / 8), TailSlack);

    PoolAddr first = NullAddr, lastNode = NullAddr;
    for (int i = 0; i < job.count; ++i) {
        const Segment& segment = job.segments[i];
        if (segment.lines == 0)
            continue;
        if (first == NullAddr)
            first = AddressOf(segment.run);
        lastNode = segment.lastNode;
        summary.longLineSplits += segment.longLineSplits;
        if (summary.lineEnds == NoLineEndSeen)
            summary.lineEnds = segment.lineEnds;
    }
    if (lines > 0) {
        const int32_t after = CurrentBuffer.currentLineNumber;
        LinkNodeRun(CurrentBufferRecord, first, lastNode, lines);
        CurrentBuffer.currentNode = lastNode;
        CurrentBuffer.currentLineNumber += lines;
        FollowInsertedLines(after, lines);
        CurrentBuffer.Modified = 1;
    }
    summary.byteOrderMark = job.textStart > 0;
    if (job.lastChunk > 0)
        summary.progressLines = lines - job.linesOfLastChunk + (lineMade ? 1 : 0);
    return true;
}

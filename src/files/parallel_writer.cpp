#include "files/parallel_writer.h"

#include "platform/dos_files.h"
#include "platform/memory_map.h"
#include "platform/worker_threads.h"
#include "text/line_node.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

ParallelWriteLimits Limits = DefaultParallelWriteLimits();

// The kernel copies the text into a file one write call at a time: a few
// processors putting pieces together keep it busy, and more only wait
// their turn, spinning on its lock.
constexpr int MaxWorkers = 6;

// The disk is asked for room this far ahead of the pieces being written.
constexpr uint64_t ReserveStepBytes = uint64_t(16) << 20;

int Workers()
{
    return Limits.workers > 0 ? Limits.workers : std::min(UsableProcessors(), MaxWorkers);
}

// File offset where piece `index` of the walk begins: the walk's start for
// the first, the multiples of the piece size after it for the others.
uint64_t PieceOffset(const LineWalk& walk, size_t index)
{
    if (index == 0)
        return walk.start;
    return (walk.start / Limits.pieceBytes + index) * Limits.pieceBytes;
}

// Walks one line, noting the pieces that begin in it or its end. Past the
// room for their starts, the last piece takes the rest.
void WalkLine(LineWalk& walk)
{
    const uint64_t at = walk.start + walk.bytes;
    const uint64_t lineBytes = uint64_t(NodeLength(walk.node)) + walk.lineEndLength;
    while (walk.pieces.size() < walk.pieces.capacity()) {
        const uint64_t next = PieceOffset(walk, walk.pieces.size());
        if (at + lineBytes <= next)
            break;
        walk.pieces.push_back({walk.node, uint32_t(next - at)});
    }
    walk.bytes += lineBytes;
    walk.node = Node(walk.node)->next;
    --walk.linesLeft;
}

// The walk's count of ready pieces has this bit once the walk has ended.
constexpr uint32_t WalkEnded = 0x80000000u;
constexpr uint64_t NoFailure = UINT64_MAX;

struct WriteJob {
    LineWalk* walk = nullptr;
    const PieceStart* starts = nullptr; // the walk's pieces: added by the walk, read by the writers
    const char* lineEnd = nullptr;
    int handle = -1;
    uint8_t* buffers = nullptr;     // one of the piece size for each writer
    uint64_t end = 0;               // file offset after the last line, once the walk has ended
    std::atomic<uint32_t> ready{0}; // pieces whose every byte is walked; WalkEnded
    std::atomic<uint32_t> next{0};  // the next piece a writer takes
    // The first failure in the file: its offset times 4 plus its OutputFailure.
    std::atomic<uint64_t> failure{NoFailure};
};

void NoteFailure(WriteJob& job, uint64_t at, OutputFailure failure)
{
    const uint64_t noted = at * 4 + failure;
    uint64_t first = job.failure.load(std::memory_order_relaxed);
    while (noted < first && !job.failure.compare_exchange_weak(first, noted))
        ;
}

bool Failed(const WriteJob& job)
{
    return job.failure.load(std::memory_order_relaxed) != NoFailure;
}

// Copies `count` bytes of a line and its end, from byte `skip` of them.
void CopyLineBytes(PoolAddr node, size_t skip, size_t count, const char* lineEnd, uint8_t* to)
{
    const size_t length = NodeLength(node);
    if (skip < length) {
        const size_t fromText = std::min(count, length - skip);
        std::memcpy(to, NodeText(node) + skip, fromText);
        to += fromText;
        count -= fromText;
        skip = length;
    }
    std::memcpy(to, lineEnd + (skip - length), count);
}

// Puts piece `index` together and writes it where it goes, a buffer at a
// time; the disk is asked to take each write at once. False once a write
// has failed.
bool WritePiece(WriteJob& job, uint32_t index, bool last, uint8_t* buffer)
{
    const LineWalk& walk = *job.walk;
    const size_t lineEndLength = walk.lineEndLength;
    uint64_t at = PieceOffset(walk, index);
    uint64_t left = (last ? job.end : PieceOffset(walk, index + 1)) - at;
    PoolAddr node = job.starts[index].node;
    size_t skip = job.starts[index].skip;
    size_t filled = 0;
    while (left > 0) {
        const size_t length = NodeLength(node);
        const size_t lineBytes = length + lineEndLength;
        const size_t room = size_t(std::min<uint64_t>(Limits.pieceBytes - filled, left));
        size_t count = lineBytes - skip;
        if (skip == 0 && count <= room) {
            std::memcpy(buffer + filled, NodeText(node), length);
            std::memcpy(buffer + filled + length, job.lineEnd, lineEndLength);
        } else {
            // A line cut by the edge of the piece or of the buffer.
            count = std::min(count, room);
            CopyLineBytes(node, skip, count, job.lineEnd, buffer + filled);
        }
        filled += count;
        left -= count;
        skip += count;
        if (skip == lineBytes) {
            node = Node(node)->next;
            skip = 0;
        }
        if (filled < Limits.pieceBytes && left > 0)
            continue;
        size_t written = 0;
        const int error = DosWriteAt(job.handle, at, buffer, filled, written);
        if (error != 0 || written < filled) {
            NoteFailure(job, at + written, error != 0 ? OutputWriteError : OutputDiskFull);
            return false;
        }
        DosStartFlush(job.handle, at, filled);
        at += filled;
        filled = 0;
    }
    return true;
}

// A writer takes the pieces one after another, each as soon as the walk has
// gone past its end, until none is left or a write has failed.
void WritePieces(WriteJob& job, int writer)
{
    uint8_t* const buffer = job.buffers + size_t(writer) * Limits.pieceBytes;
    while (!Failed(job)) {
        const uint32_t index = job.next.fetch_add(1, std::memory_order_relaxed);
        uint32_t ready = job.ready.load(std::memory_order_acquire);
        while ((ready & ~WalkEnded) <= index && !(ready & WalkEnded)) {
            job.ready.wait(ready, std::memory_order_acquire);
            ready = job.ready.load(std::memory_order_acquire);
        }
        const uint32_t count = ready & ~WalkEnded;
        if (index >= count || Failed(job))
            return;
        if (!WritePiece(job, index, (ready & WalkEnded) && index + 1 == count, buffer))
            return;
    }
}

// The walk goes on over the rest of the lines; each piece it has gone past
// is handed to the writers, and the disk is asked for room ahead of them.
void WalkAndHandOut(WriteJob& job)
{
    LineWalk& walk = *job.walk;
    uint32_t handedOut = uint32_t(std::max<size_t>(walk.pieces.size(), 1) - 1);
    uint64_t reserved = PieceOffset(walk, handedOut);
    DosReserve(job.handle, walk.start, reserved - walk.start);
    job.ready.store(handedOut, std::memory_order_release);
    job.ready.notify_all();
    while (walk.linesLeft > 0 && !Failed(job)) {
        WalkLine(walk);
        if (walk.pieces.size() - 1 <= handedOut)
            continue;
        handedOut = uint32_t(walk.pieces.size() - 1);
        job.ready.store(handedOut, std::memory_order_release);
        job.ready.notify_all();
        const uint64_t walked = PieceOffset(walk, handedOut);
        if (walked - reserved >= ReserveStepBytes) {
            DosReserve(job.handle, reserved, walked - reserved);
            reserved = walked;
        }
    }
    job.end = walk.start + walk.bytes;
    job.ready.store(uint32_t(walk.pieces.size()) | WalkEnded, std::memory_order_release);
    job.ready.notify_all();
}

} // namespace

ParallelWriteLimits DefaultParallelWriteLimits()
{
    return {uint64_t(8) << 20, 0, size_t(512) << 10};
}

void SetParallelWriteLimits(const ParallelWriteLimits& limits)
{
    Limits = limits;
    Limits.pieceBytes = std::max<size_t>(Limits.pieceBytes, 1);
}

void StartLineWalk(PoolAddr node, int32_t lines, size_t lineEndLength, uint64_t start,
                   LineWalk& walk)
{
    walk.node = node;
    walk.linesLeft = lines;
    walk.lineEndLength = lineEndLength;
    walk.start = start;
    walk.bytes = 0;
    // No line takes more than its longest stored form and its end.
    const uint64_t most = uint64_t(std::max(lines, 0)) * (MaxLineBytes + lineEndLength);
    walk.pieces.clear();
    walk.pieces.reserve(size_t(std::min<uint64_t>(most / Limits.pieceBytes + 2, WalkEnded - 1)));
}

bool WalkToParallelLimit(LineWalk& walk)
{
    while (walk.linesLeft > 0 && walk.bytes < Limits.fromBytes)
        WalkLine(walk);
    return walk.bytes >= Limits.fromBytes && Workers() > 1;
}

bool WriteInParallel(LineWalk& walk, const char* lineEnd, OutputBuffer& out)
{
    if (out.filled != 0 || out.failure != OutputOk)
        return false;
    WriteJob job;
    job.walk = &walk;
    job.starts = walk.pieces.data();
    job.lineEnd = lineEnd;
    job.handle = out.handle;
    const int writers = Workers();
    const size_t bufferBytes = Limits.pieceBytes * size_t(writers);
    job.buffers = static_cast<uint8_t*>(MapMemory(bufferBytes));
    if (job.buffers == nullptr)
        return false;
    // The caller's own job walks the lines before it writes.
    auto write = [&](int writer) {
        if (writer == 0)
            WalkAndHandOut(job);
        WritePieces(job, writer);
    };
    RunJobs(writers, write);
    UnmapMemory(job.buffers, bufferBytes);
    const uint64_t failure = job.failure.load();
    if (failure != NoFailure) {
        out.failure = uint8_t(failure % 4);
        return true;
    }
    out.written = job.end;
    out.sentToDisk = out.written;
    if (DosSeek(out.handle, out.written) != 0)
        out.failure = OutputWriteError;
    return true;
}

#include "files/parallel_writer.h"

#include "platform/dos_files.h"
#include "platform/memory_map.h"
#include "platform/worker_threads.h"
#include "text/line_list.h"
#include "text/line_pool.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

ParallelWriteLimits Limits = DefaultParallelWriteLimits();

// The walk notes where lines begin this many times for each part it may
// cut; the parts begin at such lines.
constexpr int32_t MarksPerPart = 8;

struct PartJob {
    const WritePlan* plan;
    const char* lineEnd;
    size_t lineEndLength;
    int handle;
    uint64_t start; // file offset of the first line
    uint8_t* buffers;
    uint8_t failure[WritePlan::MaxParts];
};

// Puts one part together a buffer at a time and writes each where it goes.
void WritePart(PartJob& job, int part)
{
    const WritePlan& plan = *job.plan;
    uint8_t* const buffer = job.buffers + size_t(part) * Limits.bufferBytes;
    uint64_t at = job.start + plan.offset[part];
    size_t filled = 0;
    uint8_t failure = OutputOk;
    auto flush = [&] {
        size_t written = 0;
        if (DosWriteAt(job.handle, at, buffer, filled, written) != 0)
            failure = OutputWriteError;
        else if (written < filled)
            failure = OutputDiskFull;
        at += filled;
        filled = 0;
    };
    PoolAddr node = plan.firstNode[part];
    for (int32_t i = 0; i < plan.lines[part] && failure == OutputOk; ++i) {
        const size_t length = NodeLength(node);
        if (filled + length + job.lineEndLength > Limits.bufferBytes)
            flush();
        std::memcpy(buffer + filled, NodeText(node), length);
        std::memcpy(buffer + filled + length, job.lineEnd, job.lineEndLength);
        filled += length + job.lineEndLength;
        node = Node(node)->next;
    }
    if (failure == OutputOk && filled > 0)
        flush();
    // The disk takes the part while the others are still being written.
    const uint64_t begin = job.start + plan.offset[part];
    if (failure == OutputOk)
        DosStartFlush(job.handle, begin, at - begin);
    job.failure[part] = failure;
}

} // namespace

ParallelWriteLimits DefaultParallelWriteLimits()
{
    return {uint64_t(8) << 20, uint64_t(4) << 20, 0, size_t(256) << 10};
}

void SetParallelWriteLimits(const ParallelWriteLimits& limits)
{
    Limits = limits;
    // A buffer holds the longest line and its end.
    Limits.bufferBytes = std::max<size_t>(Limits.bufferBytes, MaxLineBytes + 2);
}

void PlanWrite(PoolAddr node, int32_t lines, size_t lineEndLength, WritePlan& plan)
{
    struct Mark {
        PoolAddr node;
        int32_t line;
        uint64_t offset;
    };
    std::vector<Mark> marks;
    plan = WritePlan{};
    const int32_t linesPerMark = std::max(1, lines / (WritePlan::MaxParts * MarksPerPart));
    for (int32_t line = 0; line < lines; ++line) {
        if (line % linesPerMark == 0)
            marks.push_back({node, line, plan.bytes});
        plan.bytes += NodeLength(node) + lineEndLength;
        node = Node(node)->next;
    }
    if (plan.bytes < Limits.fromBytes)
        return;
    const int processors = Limits.parts > 0 ? Limits.parts : UsableProcessors();
    const int wanted = int(std::min<uint64_t>({uint64_t(processors),
                                               plan.bytes / std::max<uint64_t>(1, Limits.partBytes),
                                               uint64_t(WritePlan::MaxParts)}));
    // Each part from the mark at or after its even share of the bytes.
    size_t mark = 0;
    for (int k = 0; k < wanted; ++k) {
        const uint64_t share = plan.bytes * uint64_t(k) / uint64_t(wanted);
        while (mark < marks.size() && marks[mark].offset < share)
            ++mark;
        if (mark == marks.size())
            break;
        plan.firstNode[plan.parts] = marks[mark].node;
        plan.lines[plan.parts] = marks[mark].line; // its first line, for now
        plan.offset[plan.parts] = marks[mark].offset;
        ++plan.parts;
        ++mark;
    }
    for (int k = 0; k < plan.parts; ++k) {
        const int32_t end = k + 1 < plan.parts ? plan.lines[k + 1] : lines;
        plan.lines[k] = end - plan.lines[k];
    }
}

bool WriteInParallel(const WritePlan& plan, const char* lineEnd, OutputBuffer& out)
{
    if (plan.parts < 2 || out.filled != 0 || out.failure != OutputOk)
        return false;
    static PartJob job;
    job = PartJob{&plan, lineEnd, std::strlen(lineEnd), out.handle, out.written, nullptr, {}};
    const size_t bufferBytes = Limits.bufferBytes * size_t(plan.parts);
    job.buffers = static_cast<uint8_t*>(MapMemory(bufferBytes));
    if (job.buffers == nullptr)
        return false;
    auto write = [&](int part) { WritePart(job, part); };
    RunJobs(plan.parts, write);
    UnmapMemory(job.buffers, bufferBytes);
    for (int k = 0; k < plan.parts && out.failure == OutputOk; ++k)
        out.failure = job.failure[k];
    if (out.failure == OutputOk) {
        out.written += plan.bytes;
        out.sentToDisk = out.written;
        if (DosSeek(out.handle, out.written) != 0)
            out.failure = OutputWriteError;
    }
    return true;
}

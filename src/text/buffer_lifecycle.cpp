// Making and deleting FileBuffers.
#include "base/settings.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/tab_widths.h"
#include "text/window_ring.h"

#include <cstring>

// A new buffer needs room to work in, beyond its record.
constexpr size_t MakeBufferReserve = 128; // paragraphs (2 KB)

static uint32_t ReportOutOfMemory()
{
    if (OutOfMemoryReporter != nullptr)
        OutOfMemoryReporter();
    return 0;
}

static void CopyName(char (&to)[PATH_MAX], const char* name)
{
    std::strncpy(to, name, sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

void UndeleteBufferName(const char* fileName, char (&name)[PATH_MAX])
{
    CopyName(name, fileName);
    if (name[0] == '\0')
        name[1] = '\0';
    name[0] = '+';
}

// Links a record in after the current one (or as the only one); it becomes
// current, and CurrentBuffer already holds it.
static void LinkAsCurrent(PoolAddr record)
{
    if (CurrentBufferRecord == NullAddr) {
        CurrentBuffer.next = record;
        CurrentBuffer.prev = record;
    } else {
        FileBuffer& before = *PoolAt<FileBuffer>(CurrentBufferRecord);
        CurrentBuffer.prev = CurrentBufferRecord;
        CurrentBuffer.next = before.next;
        PoolAt<FileBuffer>(before.next)->prev = record;
        before.next = record;
    }
    CurrentBufferRecord = record;
    *PoolAt<FileBuffer>(record) = CurrentBuffer;
}

// One buffer of the given kind, nothing more.
static uint32_t MakeOneBuffer(uint8_t kind, const char* name)
{
    SaveCurrentBuffer();
    const PoolAddr record = PoolAlloc(sizeof(FileBuffer));
    if (record == NullAddr)
        return ReportOutOfMemory();
    const PoolAddr endMarker = PoolAlloc(NodeHeaderSize);
    if (endMarker == NullAddr) {
        PoolFree(record, sizeof(FileBuffer));
        return ReportOutOfMemory();
    }
    Node(endMarker)->next = endMarker;
    Node(endMarker)->prev = endMarker;

    CurrentBuffer = FileBuffer{};
    CurrentBuffer.endMarker = endMarker;
    CurrentBuffer.currentNode = endMarker;
    CurrentBuffer.id = ++LastBufferId;
    CurrentBuffer.cursorRow = 1;
    CurrentBuffer.cursorScreenCol = 1;
    CurrentBuffer.cursorCol = 1;
    CurrentBuffer.kind = kind;
    CurrentBuffer.storedBlockKind = NoBlock;
    // Only files are read from disk; the other kinds are complete as made.
    CurrentBuffer.Loaded = kind != FileKind;
    CopyName(CurrentBuffer.FileName, name);
    SetTabsForName(CurrentBuffer.FileName);
    LinkAsCurrent(record);
    LoadLine();

    ++BufferCount;
    if (kind == FileKind)
        ++FileCount;
    else if (kind == SystemKind)
        ++NamedBufferCount;
    return CurrentBuffer.id;
}

uint32_t MakeBuffer(uint8_t kind, const char* name)
{
    if (PoolLargestFree() < MakeBufferReserve)
        return ReportOutOfMemory();
    if (kind != FileKind)
        return MakeOneBuffer(kind, name);

    // The undelete buffer first, so it stands just before its file.
    char undeleteName[PATH_MAX];
    UndeleteBufferName(name, undeleteName);
    const uint32_t undeleteId = MakeOneBuffer(UndeleteKind, undeleteName);
    if (undeleteId == 0)
        return 0;
    const PoolAddr undeleteRecord = CurrentBufferRecord;
    const uint32_t id = MakeOneBuffer(FileKind, name);
    if (id == 0) {
        DeleteBuffer(undeleteId);
        return 0;
    }
    CurrentBuffer.undeleteBuffer = undeleteRecord;
    return id;
}

// ---- deleting ------------------------------------------------------------------------

// The file nearest before `record` along the ring; NullAddr when none.
static PoolAddr PreviousFile(PoolAddr record)
{
    for (PoolAddr at = BufferAt(record).prev; at != record; at = BufferAt(at).prev) {
        if (BufferAt(at).kind == FileKind)
            return at;
    }
    return NullAddr;
}

// A file whose undelete buffer goes must not keep pointing at it.
static void ForgetUndeleteBuffer(PoolAddr undeleteRecord)
{
    PoolAddr record = undeleteRecord;
    do {
        FileBuffer& buffer = BufferAt(record);
        if (buffer.undeleteBuffer == undeleteRecord)
            buffer.undeleteBuffer = NullAddr;
        record = buffer.next;
    } while (record != undeleteRecord);
}

// Every window showing the deleted file moves off it; the buffer that
// follows the deleted one is returned (NullAddr: the one before it).
static PoolAddr ClearFromWindows(uint32_t id, uint32_t remembered)
{
    if (ClearFileFromWindows == nullptr)
        return PreviousFile(CurrentBufferRecord);
    SwitchToBuffer(remembered);
    ClearFileFromWindows(id);
    return CurrentBuffer.id != id ? CurrentBufferRecord : NullAddr;
}

void DeleteBuffer(uint32_t id)
{
    const uint32_t remembered = CurrentBufferRecord != NullAddr ? CurrentBuffer.id : 0;
    if (!SwitchToBuffer(id))
        return;
    if (BlockBufferId == id)
        Unmark();
    ClearLines();

    const bool isFile = CurrentBuffer.kind == FileKind;
    PoolAddr successor = NullAddr;
    if (isFile && FileCount > 1)
        successor = ClearFromWindows(id, remembered);

    SwitchToBuffer(id);
    const PoolAddr record = CurrentBufferRecord;
    if (CurrentBuffer.kind == UndeleteKind)
        ForgetUndeleteBuffer(record);
    const PoolAddr prev = CurrentBuffer.prev;
    const PoolAddr next = CurrentBuffer.next;
    if (successor == NullAddr && prev != record)
        successor = prev;
    BufferAt(prev).next = next;
    BufferAt(next).prev = prev;

    PoolFree(CurrentBuffer.endMarker, NodeHeaderSize);
    PoolFree(record, sizeof(FileBuffer));
    --BufferCount;
    if (isFile)
        --FileCount;
    else if (CurrentBuffer.kind == SystemKind)
        --NamedBufferCount;
    if (record == ScrapBuffer)
        ScrapBuffer = NullAddr;
    if (record == WorkBuffer)
        WorkBuffer = NullAddr;

    CurrentBufferRecord = successor;
    if (successor == NullAddr) {
        CurrentBuffer = FileBuffer{};
        InitCurrentLine();
        return;
    }
    LoadCurrentBuffer();
    if (remembered != id && remembered != CurrentBuffer.id)
        SwitchToBuffer(remembered);
    if (remembered == id && FileCount > 0 && CurrentBuffer.kind == FileKind &&
        !CurrentBuffer.Loaded && ReadUnloadedFile != nullptr)
        ReadUnloadedFile();
}

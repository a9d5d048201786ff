/*
 * Moves the editor between buffers linked in a circular list of pool records, while edits go to
 * one working copy. A switch saves the working copy to its record, changes CurrentBufferRecord,
 * then loads the new record. Searches that read records straight from the pool save first, because
 * the current record is stale until then.
 */
#include "text/buffer_ring.h"

#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/undo_recording.h"
#include "text/window_ring.h"

#include <cstring>

FileBuffer CurrentBuffer;
PoolAddr CurrentBufferRecord;
int BufferCount;
int FileCount;
int NamedBufferCount;
uint32_t LastBufferId;
PoolAddr ScrapBuffer;
PoolAddr WorkBuffer;
void (*ClearFileFromWindows)(uint32_t deletedId);
void (*ReadUnloadedFile)();

void InitBufferRing()
{
    CurrentBuffer = FileBuffer{};
    CurrentBufferRecord = NullAddr;
    BufferCount = 0;
    FileCount = 0;
    NamedBufferCount = 0;
    LastBufferId = 0;
    ScrapBuffer = NullAddr;
    WorkBuffer = NullAddr;
}

FileBuffer& BufferAt(PoolAddr record)
{
    return record == CurrentBufferRecord ? CurrentBuffer : *PoolAt<FileBuffer>(record);
}

void SaveCurrentBuffer()
{
    if (CurrentBufferRecord == NullAddr)
        return;
    // Both steps come before the copy: committing can change currentNode, lineCount and Modified,
    // and SettleBlock compares the block's buffer with the id still in CurrentBuffer.
    CommitLine();
    SettleBlock();
    *PoolAt<FileBuffer>(CurrentBufferRecord) = CurrentBuffer;
}

void LoadCurrentBuffer()
{
    if (CurrentBufferRecord == NullAddr)
        return;
    CurrentBuffer = *PoolAt<FileBuffer>(CurrentBufferRecord);
    LoadLine();
    RecordBufferBecameCurrent();
    // Only a file is put into the window's working copy; switching to an undelete or system buffer
    // leaves the window's buffer and view as they were.
    if (CurrentBuffer.kind == FileKind && CurrentWindow != NullAddr) {
        WindowWork.buffer = CurrentBufferRecord;
        WindowWork.view = CurrentBufferView();
    }
}

// The ring record with this id, searched once round from the current one.
static PoolAddr RecordWithId(uint32_t id)
{
    PoolAddr record = CurrentBufferRecord;
    if (record == NullAddr)
        return NullAddr;
    do {
        if (BufferAt(record).id == id)
            return record;
        record = BufferAt(record).next;
    } while (record != CurrentBufferRecord);
    return NullAddr;
}

bool SwitchToBuffer(uint32_t id)
{
    // The lookup comes before the save, so an unknown id leaves even a pending line edit
    // uncommitted.
    const PoolAddr record = RecordWithId(id);
    if (record == NullAddr)
        return false;
    SaveCurrentBuffer();
    CurrentBufferRecord = record;
    LoadCurrentBuffer();
    return true;
}

// Names are kept cut to what FileName holds; a name compares the same way.
static bool SameName(const FileBuffer& buffer, const char* name)
{
    return std::strncmp(buffer.FileName, name, sizeof buffer.FileName - 1) == 0;
}

uint32_t FindBuffer(const char* name)
{
    if (CurrentBufferRecord == NullAddr)
        return 0;
    SaveCurrentBuffer();
    PoolAddr record = CurrentBufferRecord;
    do {
        const FileBuffer& buffer = *PoolAt<FileBuffer>(record);
        if (SameName(buffer, name)) {
            CurrentBufferRecord = record;
            LoadCurrentBuffer();
            return CurrentBuffer.id;
        }
        record = buffer.next;
    } while (record != CurrentBufferRecord);
    return 0;
}

uint32_t OpenBuffer(uint8_t kind, const char* name)
{
    const uint32_t before = CurrentBufferRecord != NullAddr ? CurrentBuffer.id : 0;
    if (FindBuffer(name) == 0)
        return MakeBuffer(kind, name);
    // Two different non-file kinds may share a buffer. In the refused case FindBuffer has already
    // switched, hence the way back by id.
    if (CurrentBuffer.kind == kind || (CurrentBuffer.kind != FileKind && kind != FileKind))
        return CurrentBuffer.id;
    SwitchToBuffer(before);
    return 0;
}

uint32_t StepFile(bool backwards)
{
    if (FileCount == 0)
        return 0;
    SaveCurrentBuffer();
    PoolAddr record = CurrentBufferRecord;
    // Steps before testing, so a lone file comes round to itself; the FileCount check above
    // guarantees that the loop ends.
    do {
        const FileBuffer& buffer = *PoolAt<FileBuffer>(record);
        record = backwards ? buffer.prev : buffer.next;
    } while (PoolAt<FileBuffer>(record)->kind != FileKind);
    CurrentBufferRecord = record;
    LoadCurrentBuffer();
    return CurrentBuffer.id;
}

bool AnyFileModified()
{
    if (FileCount == 0)
        return false;
    // A pending edit sets Modified only once committed. The current buffer is then tested in the
    // working copy, and the loop reads the other records, which are up to date.
    CommitLine();
    if (CurrentBuffer.kind == FileKind && CurrentBuffer.Modified)
        return true;
    for (PoolAddr record = CurrentBuffer.next; record != CurrentBufferRecord;) {
        const FileBuffer& buffer = *PoolAt<FileBuffer>(record);
        if (buffer.kind == FileKind && buffer.Modified)
            return true;
        record = buffer.next;
    }
    return false;
}

#include "files/rescue.h"

#include "files/output_buffer.h"
#include "files/text_reader.h"
#include "platform/dos_files.h"
#include "platform/safe_replace.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_node.h"

#include <cstdio>
#include <cstring>

namespace {

// The output buffer of a rescue: outside the pool, which may be full.
uint8_t RescueOutput[65536];

// Writes the buffer's lines into an open file; with `dirtyLine` the
// CurrentLine stands for the cursor line (or follows the last line when the
// cursor is past the end).
bool WriteBufferText(int handle, const FileBuffer& buffer, bool dirtyLine)
{
    OutputBuffer out{handle, RescueOutput, sizeof RescueOutput, 0, OutputOk};
    const char* lineEnd = LineEndText(buffer.CrLfLineEnds);
    // Room for every column the CurrentLine can hold: under utf8 a command
    // may be stopped while the line needs more bytes than a stored line.
    static uint8_t cursorLine[MaxLineLength * MaxTextCharBytes];
    const size_t cursorLineLength = size_t(
        ColumnsToStored(CurrentLine.text, CurrentLine.length, cursorLine, sizeof cursorLine));
    if (buffer.ByteOrderMark)
        AddOutput(out, ByteOrderMarkBytes, sizeof ByteOrderMarkBytes, "");
    int32_t line = 1;
    for (PoolAddr node = Node(buffer.endMarker)->next; node != buffer.endMarker;
         node = Node(node)->next, ++line) {
        if (dirtyLine && line == buffer.currentLineNumber)
            AddOutput(out, cursorLine, cursorLineLength, lineEnd);
        else
            AddOutput(out, NodeText(node), size_t(NodeLength(node)), lineEnd);
    }
    if (dirtyLine && buffer.currentLineNumber > buffer.lineCount)
        AddOutput(out, cursorLine, cursorLineLength, lineEnd);
    return FlushOutput(out) && DosFlush(handle) == 0;
}

// One try beside `name`: the copy is written in full under a hidden name
// and only then named, so that a copy under the rescue name is never partial.
// The name given is left in `path`.
bool RescueAs(const char* name, const FileBuffer& buffer, bool dirtyLine, char (&path)[PATH_MAX])
{
    char temp[PATH_MAX];
    int handle = -1;
    if (CreateRescueTemp(name, temp, sizeof temp, handle) != 0)
        return false;
    const bool written = WriteBufferText(handle, buffer, dirtyLine);
    if (DosClose(handle) == 0 && written && PlaceRescueFile(temp, name, path, sizeof path) == 0) {
        SyncDirectoryOf(path);
        return true;
    }
    DosDelete(temp);
    return false;
}

void RescueBuffer(const FileBuffer& buffer, bool dirtyLine)
{
    // The text of standard input has no name: it is kept as stdin.save in
    // the current directory.
    char unnamed[PATH_MAX];
    const int length = std::snprintf(unnamed, sizeof unnamed, "%sstdin", CurrentDirectory);
    const bool named = buffer.FileName[0] != '\0';
    // A current directory too long to hold the name leaves the home folder.
    const bool fits = length > 0 && size_t(length) < sizeof unnamed;
    const char* name = named ? buffer.FileName : fits ? unnamed : "stdin";
    const char* label = named ? buffer.FileName : "standard input";
    char path[PATH_MAX];
    bool kept = (named || fits) && RescueAs(name, buffer, dirtyLine, path);
    if (!kept) {
        const char* slash = std::strrchr(name, '/');
        char inHome[PATH_MAX];
        const int length = std::snprintf(inHome, sizeof inHome, "%s/%s", HomeDirectory(),
                                         slash ? slash + 1 : name);
        kept = length > 0 && size_t(length) < sizeof inHome &&
               RescueAs(inHome, buffer, dirtyLine, path);
    }
    if (kept)
        std::fprintf(stderr, "tavlo: unsaved text of %s kept in %s\n", label, path);
    else
        std::fprintf(stderr, "tavlo: unsaved text of %s could not be kept\n", label);
}

} // namespace

void RescueModifiedBuffers()
{
    if (CurrentBufferRecord == NullAddr)
        return;
    PoolAddr record = CurrentBufferRecord;
    do {
        const FileBuffer& buffer = BufferAt(record);
        const bool dirtyLine = record == CurrentBufferRecord && LineDirty;
        if (buffer.kind == FileKind && (buffer.Modified || dirtyLine))
            RescueBuffer(buffer, dirtyLine);
        record = buffer.next;
    } while (record != CurrentBufferRecord);
}

#include "files/file_writer.h"

#include "base/settings.h"
#include "edit/block_shape.h"
#include "files/file_commands.h"
#include "files/output_buffer.h"
#include "files/parallel_writer.h"
#include "files/text_reader.h"
#include "platform/dos_files.h"
#include "platform/file_identity.h"
#include "platform/path_utils.h"
#include "platform/safe_replace.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "ui/messages.h"
#include "ui/questions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

// The largest output buffer: 3840 paragraphs.
constexpr size_t MaxOutputBytes = 61440;

LineRange OutputRange(bool block)
{
    if (!block)
        return {1, CurrentBuffer.lineCount};
    LineRange range{BlockBeginLine, BlockEndLine};
    const bool charBlock = BlockKind == InclusiveCharBlock || BlockKind == CharBlock;
    if (charBlock && BlockEndCol == 1)
        --range.last;
    return range;
}

namespace {

// The node of a line, found without moving the cursor.
PoolAddr NodeOfLine(int32_t line)
{
    const int32_t number = CurrentBuffer.currentLineNumber;
    const PoolAddr node = CurrentBuffer.currentNode;
    LineGoto(line);
    const PoolAddr found = CurrentBuffer.currentNode;
    CurrentBuffer.currentLineNumber = number;
    CurrentBuffer.currentNode = node;
    return found;
}

// The message of a write call's error.
const char* WriteFailure(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? "Disk full." : "Write error.";
}

// The part of a line that lies inside the block, as the block commands take
// it: the lines of a line block and the middle lines of a character block
// whole, as stored; otherwise the block's columns of the line as it shows,
// tabs expanded, within its text.
struct LinePart {
    const uint8_t* text;
    size_t length;
};
LinePart BlockPartOfLine(PoolAddr node, int32_t line)
{
    if (BlockTakesWholeLine(line))
        return {NodeText(node), size_t(NodeLength(node))};
    static TextChar columns[MaxLineLength];
    const int length = StoredToColumns(NodeText(node), NodeLength(node), columns, MaxLineLength);
    const ColumnRange range = BlockColumnsOf(line, columns, length);
    if (range.last < range.first)
        return {NodeText(node), 0};
    const StoredPiece piece = StoredFormOf(columns + range.first - 1, range.last - range.first + 1);
    return {piece.text, size_t(piece.length)};
}

// Writes the lines of the range one after another into `out`: every line,
// or the block's part of each. False once a write has failed.
bool AddLines(OutputBuffer& out, const LineRange& range, bool block, const char* lineEnd)
{
    bool written = true;
    PoolAddr node = NodeOfLine(range.first);
    for (int32_t line = range.first; line <= range.last && written; ++line) {
        LinePart part{NodeText(node), size_t(NodeLength(node))};
        if (block)
            part = BlockPartOfLine(node, line);
        written = AddOutput(out, part.text, part.length, lineEnd);
        node = Node(node)->next;
    }
    return written;
}

// Writes the lines of the current buffer into an open file and flushes them
// to the disk: every line, or the block's part of its lines. Returns the
// failure's message, not yet shown, or nullptr.
const char* WriteRange(int handle, bool block)
{
    const LineRange range = OutputRange(block);
    // The collector is idle while a file is written: it serves when the pool
    // cannot spare a larger buffer.
    const size_t poolBytes = std::min(PoolLargestFree() * 16, MaxOutputBytes);
    const PoolAddr pooled = poolBytes > MaxLineLength ? PoolAlloc(poolBytes) : NullAddr;
    OutputBuffer out{handle, pooled != NullAddr ? PoolAt<uint8_t>(pooled) : Collector.text,
                     pooled != NullAddr ? poolBytes : sizeof Collector.text, 0, OutputOk};
    // A file appended to is written from its end on.
    if (DosPosition(handle, out.written) != 0)
        out.failure = OutputWriteError;
    out.sentToDisk = out.written;

    const char* lineEnd = LineEndText(CurrentBuffer.CrLfLineEnds);
    const bool lines = range.first <= range.last && CurrentBuffer.lineCount > 0;
    const size_t markBytes = !block && CurrentBuffer.ByteOrderMark ? sizeof ByteOrderMarkBytes : 0;
    LineWalk walk;
    bool parallel = false;
    if (lines && !block) {
        StartLineWalk(NodeOfLine(range.first), range.last - range.first + 1, std::strlen(lineEnd),
                      out.written + markBytes, walk);
        // A large file's lines are written on several processors while
        // their walk goes on; the disk is asked for the room of a smaller
        // one at once.
        parallel = WalkToParallelLimit(walk);
        if (!parallel)
            DosReserve(handle, out.written,
                       markBytes + walk.bytes + (IsOn(Settings.WriteEofMark) ? 1 : 0));
    }
    // The byte-order mark the file was read with goes before its text again.
    bool written = out.failure == OutputOk &&
                   (markBytes == 0 || AddOutput(out, ByteOrderMarkBytes, markBytes, ""));
    if (written && lines) {
        const bool taken =
            parallel && (written = FlushOutput(out)) && WriteInParallel(walk, lineEnd, out);
        if (taken)
            written = out.failure == OutputOk;
        else if (written)
            written = AddLines(out, range, block, lineEnd);
    }
    if (written && IsOn(Settings.WriteEofMark))
        written = AddOutput(out, "\x1A", 1, "");
    if (written)
        written = FlushOutput(out);
    if (pooled != NullAddr)
        PoolFree(pooled, poolBytes);
    if (!written)
        return out.failure == OutputDiskFull ? "Disk full." : "Write error.";
    if (const int error = DosFlush(handle))
        return WriteFailure(error);
    return nullptr;
}

// Closes a file that was written; the failure of the whole write (the
// write's own first, then a late error the close reports), or nullptr.
const char* CloseWritten(int handle, const char* failure)
{
    const int error = DosClose(handle);
    return failure != nullptr || error == 0 ? failure : WriteFailure(error);
}

// A rename would put a plain file in place of a directory, a FIFO or a
// device: those are refused as an open for writing refuses them.
bool NotAFile(const char* target)
{
    uint16_t attributes = 0;
    return DosGetAttributes(target, attributes) == 0 &&
           (attributes & (DirectoryAttribute | OtherKindAttribute));
}

// Writes the buffer (or its block) over the old text of `target`, in place:
// the file stays the one its links, owner and group make it. The old text is
// kept first, as the backup when one is asked for, else as a copy beside the
// file that goes once the new text is complete; a failure leaves that copy.
bool OverwriteFile(const char* target, const char* backup, bool block, FileIdentity& written)
{
    int handle = -1;
    if (OpenForOverwrite(target, handle) != 0) {
        ShowErrorBox("Open error.");
        return false;
    }
    // A backup that cannot be made (a file named like its own backup) leaves
    // the copy to keep the old text.
    char copy[PATH_MAX];
    const bool backedUp = backup != nullptr && MakeBackup(target, backup, true);
    const bool copied = !backedUp && CopyAside(target, copy, sizeof copy);
    const char* failure = WriteRange(handle, block);
    if (failure == nullptr) {
        if (const int error = CutAtPosition(handle))
            failure = WriteFailure(error);
    }
    written = IdentityOfHandle(handle);
    if ((failure = CloseWritten(handle, failure)) != nullptr)
        return ShowErrorBox(failure);
    if (copied)
        DosDelete(copy);
    RemoveStaleTempFiles(target);
    return true;
}

// Writes the buffer (or its block) into a fresh file beside `target` and renames it
// over the target, after making the backup when one is asked for; in place
// where that would not keep the file what it is. The file written is
// `written` then.
bool ReplaceFile(const char* target, const char* backup, bool block, FileIdentity& written)
{
    char temp[PATH_MAX];
    int handle = -1;
    if (NotAFile(target)) {
        ShowErrorBox("Open error.");
        return false;
    }
    if (const int error = CreateReplacement(target, temp, sizeof temp, handle)) {
        uint16_t attributes = 0;
        if (DosGetAttributes(target, attributes) == 0 && error != ENAMETOOLONG)
            return OverwriteFile(target, backup, block, written);
        ShowErrorBox("Open error.");
        return false;
    }
    const char* failure = WriteRange(handle, block);
    written = IdentityOfHandle(handle);
    if ((failure = CloseWritten(handle, failure)) != nullptr) {
        // The temporary file goes before the box waits for a key: an editor
        // ended meanwhile leaves nothing behind.
        DosDelete(temp);
        return ShowErrorBox(failure);
    }
    if (backup != nullptr)
        MakeBackup(target, backup, false);
    if (DosRenameOver(temp, target) != 0) {
        // The old text is still in place, under its own name.
        DosDelete(temp);
        ShowErrorBox("Can't erase or rename original file");
        return false;
    }
    SyncDirectoryOf(target);
    // What a save of this file killed in an earlier run left behind goes now
    // that the new text is in place.
    RemoveStaleTempFiles(target);
    return true;
}

} // namespace

bool WriteLines(const char* name, bool append, bool block)
{
    if (!CommitLine())
        return false;
    if (!append) {
        char target[PATH_MAX];
        int error = 0;
        // A write-protected file is refused, as creating it over would be,
        // though the rename could replace it.
        uint16_t attributes = 0;
        if (!SaveTargetPath(name, target, sizeof target, error) ||
            (DosGetAttributes(target, attributes) == 0 && (attributes & ReadOnlyAttribute))) {
            ShowErrorBox("Open error.");
            return false;
        }
        FileIdentity written;
        return ReplaceFile(target, nullptr, block, written);
    }
    int handle = -1;
    if (DosOpen(name, 'a', handle) != 0) {
        ShowErrorBox("Open error.");
        return false;
    }
    if (const char* failure = CloseWritten(handle, WriteRange(handle, block)))
        return ShowErrorBox(failure);
    return true;
}

int SaveCurrentFile()
{
    if (CurrentBuffer.PartialLoad)
        return ShowErrorBox("Can't save partial files");
    // The text of standard input has no file yet: it gets its name first.
    if (CurrentBuffer.FileName[0] == '\0' && !ChangeName())
        return 0;
    char target[PATH_MAX];
    int error = 0;
    if (!SaveTargetPath(CurrentBuffer.FileName, target, sizeof target, error))
        return ShowErrorBox("Open error.");
    // The file may have become read-only since it was loaded.
    uint16_t attributes = 0;
    const bool readOnlyNow =
        DosGetAttributes(target, attributes) == 0 && (attributes & ReadOnlyAttribute);
    if ((CurrentBuffer.FileAttributes & ReadOnlyAttribute) || readOnlyNow)
        return ShowErrorBox("Can't save READONLY files");
    // Another program (or another editor) has written the file since it was
    // read or saved here: its text would be lost without a word. One deleted
    // on disk is simply written again.
    if (NotAFile(target))
        return ShowErrorBox("Open error.");
    const FileIdentity onDisk = IdentityOfPath(target);
    if (CurrentBuffer.DiskFile.known && onDisk.exists &&
        !SameIdentity(CurrentBuffer.DiskFile, onDisk) &&
        YesNoCancel("File changed on disk. Overwrite?") != 1)
        return 0;
    if (!CommitLine())
        return 0;
    ShowStatusMessage(JoinMessage({"Writing: ", CurrentBuffer.FileName}));

    char backup[PATH_MAX];
    const bool makeBackup = IsOn(Settings.MakeBackups) &&
                            DosGetAttributes(target, attributes) == 0 &&
                            ReplaceExtension(target, ".bak", backup, sizeof backup);
    FileIdentity written;
    if (!ReplaceFile(target, makeBackup ? backup : nullptr, false, written))
        return 0;
    CurrentBuffer.DiskFile = written;
    CurrentBuffer.Modified = 0;
    CurrentBuffer.NewFile = 0;
    return 1;
}

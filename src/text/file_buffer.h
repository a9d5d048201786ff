// FileBuffer: one text the editor holds, and the ring of them.
#pragma once

#include "platform/file_identity.h"
#include "text/pool_address.h"

#include <climits>
#include <cstdint>

enum BufferKind : uint8_t {
    FileKind = 0,     // a file being edited
    SystemKind = 1,   // the scrap, the work buffer, or a buffer the user named
    UndeleteKind = 2, // one per file: deleted lines and line pieces
};

struct PositionRecord {
    int32_t line = 0; // 1-based line number
    int col = 0;      // 1-based column
    int row = 0;      // 1-based window row
};

// Records live in the line pool; the current one is mirrored in CurrentBuffer.
struct FileBuffer {
    PoolAddr next; // ring links
    PoolAddr prev;
    PoolAddr undeleteBuffer; // this file's undelete buffer; NullAddr for other kinds
    uint32_t id;             // unique for the run, from 1 up, never reused

    int cursorScreenCol; // 1..window width
    int cursorRow;       // 1..window text rows
    int cursorCol;       // 1..512; may lie beyond the line's length
    int scrollOffset;    // columns scrolled off the left; col = screenCol + offset

    int32_t currentLineNumber; // 0..lineCount + 1 (lineCount + 1: the line after the end)
    PoolAddr currentNode;      // node of the current line; NullAddr after the end
    PoolAddr endMarker;        // bare node header closing the circular line list
    int32_t lineCount;

    int PhysicalTabWidth;            // width of tab characters in the text
    int CursorTabWidth;              // distance the Tab key moves
    PositionRecord PreviousPosition; // where PrevPosition returns to

    int storedBlockWidth;    // of the block last stored here (column blocks)
    uint8_t storedBlockKind; // as BlockKind; 4 = none
    uint8_t storedBlockEndKind;

    uint8_t kind;            // BufferKind
    uint8_t Modified;        // unsaved changes
    uint8_t Loaded;          // the text has been read
    uint8_t PartialLoad;     // reading stopped for lack of memory; saving is refused
    uint8_t NewFile;         // the file did not exist when the buffer was made
    uint8_t CMode;           // brace indenting and friends
    uint8_t CrLfLineEnds;    // the file was read with CR LF line ends
    uint8_t ByteOrderMark;   // utf8: the file began with a byte-order mark, kept off its text
    uint16_t FileAttributes; // bit 0: read-only
    FileIdentity DiskFile;   // the file as read or last saved; unknown: never asked

    char FileName[PATH_MAX]; // NUL-terminated; for a file, its full path
};

// The name shown for a buffer: the text piped in has no name until it is
// saved, and an empty field would look like a fault.
inline const char* ShownFileName(const FileBuffer& buffer)
{
    return buffer.FileName[0] != '\0' ? buffer.FileName : "(standard input)";
}

// The ring of FileBuffers and the working copy of the current one.
//
// All editing code reads and writes CurrentBuffer; the current buffer's ring
// record is stale until another buffer becomes current. Every change of the
// current buffer goes through SaveCurrentBuffer / LoadCurrentBuffer, which
// commit and load the CurrentLine.
#pragma once

#include "text/file_buffer.h"
#include "text/line_pool.h"

#include <cstdint>

extern FileBuffer CurrentBuffer;     // working copy of the current buffer
extern PoolAddr CurrentBufferRecord; // its ring record; NullAddr = no buffer at all
extern int BufferCount;              // every buffer in the ring
extern int FileCount;                // buffers of FileKind
extern int NamedBufferCount;         // buffers of SystemKind
extern uint32_t LastBufferId;        // ids are handed out from 1 up and never reused
extern PoolAddr ScrapBuffer;         // "++sys1++"
extern PoolAddr WorkBuffer;          // "++sys2++"

// Quitting a file clears it from every window that shows it. The window
// code sets this: it visits the windows, closes each one showing `deletedId`
// (CloseWindowsOnQuit, more than one window) or switches it to the previous
// file, and ends in the window that was current (or its replacement). The
// buffer current then follows the deleted one. Unset, the only window simply
// takes the previous file.
extern void (*ClearFileFromWindows)(uint32_t deletedId);
// Set by the loader: reads the current file's text when it has not been read.
extern void (*ReadUnloadedFile)();

// The empty ring; the hooks stay as the subsystems that own them set them.
void InitBufferRing();

// A ring record as it stands now: the working copy for the current buffer.
FileBuffer& BufferAt(PoolAddr record);

void SaveCurrentBuffer();
void LoadCurrentBuffer();
// False (and nothing changes) when no buffer has this id.
bool SwitchToBuffer(uint32_t id);
// By name, byte for byte; the found buffer becomes current. 0 = none.
uint32_t FindBuffer(const char* name);
// Makes a buffer and its ring place; for a file, its undelete buffer first.
uint32_t MakeBuffer(uint8_t kind, const char* name);
// FindBuffer, or MakeBuffer when not found. A file and a non-file never
// share a name: 0 then, and the buffer that was current stays current.
uint32_t OpenBuffer(uint8_t kind, const char* name);
// The next (or previous) file along the ring becomes current; its id.
uint32_t StepFile(bool backwards);
bool AnyFileModified();
void DeleteBuffer(uint32_t id);

// The name of a file's undelete buffer: the first character becomes '+'.
void UndeleteBufferName(const char* fileName, char (&name)[PATH_MAX]);

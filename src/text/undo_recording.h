// What the text store's primitives tell the undo history. Each is called
// just before the change, with the line numbers of the current buffer as
// they are then, and only while that buffer records (UndoRecording).
#pragma once

#include "base/settings.h"
#include "text/buffer_ring.h"

#include <cstdint>

// No steps to keep, or no memory to keep them in: undo is off.
inline bool UndoOn()
{
    return Settings.UndoLevels != 0 && Settings.UndoMemory != 0;
}

// Files record once their text is read; scrap, named and undelete buffers
// never do.
inline bool UndoRecording()
{
    return UndoOn() && CurrentBuffer.kind == FileKind && CurrentBuffer.Loaded;
}

// A line goes in as line L.
void RecordInsertedLine(int32_t line);
// Line L, holding `text`, goes.
void RecordDeletedLine(int32_t line, const uint8_t* text, int length);
// Line L, holding `old`, gets `now` (nullptr while the new text is not
// known: the whole old text is kept).
void RecordReplacedLine(int32_t line, const uint8_t* old, int oldLength, const uint8_t* now,
                        int nowLength);
// The buffer became current; a command in progress notes where it stands.
void RecordBufferBecameCurrent();

// What the text store's primitives tell the undo history. Each is called
// just before the change, with the line numbers of the current buffer as
// they are then, and only while that buffer records (UndoRecording).
#pragma once

#include "base/settings.h"
#include "text/buffer_ring.h"

#include <cstdint>

// Files record once their text is read; scrap, named and undelete buffers
// never do.
inline bool UndoRecording()
{
    return Settings.UndoLevels != 0 && CurrentBuffer.kind == FileKind && CurrentBuffer.Loaded;
}

// A line goes in as line L.
void RecordInsertedLine(int32_t line);
// Line L, holding `text`, goes.
void RecordDeletedLine(int32_t line, const uint8_t* text, int length);
// Line L, holding `text`, gets other text.
void RecordReplacedLine(int32_t line, const uint8_t* text, int length);
// The buffer became current; a command in progress notes where it stands.
void RecordBufferBecameCurrent();

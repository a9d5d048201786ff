// Keeping the other windows' saved views and the block marks in step with
// edits of the current buffer. Each is called by the operation that made
// the edit, with L the current line number at the time of it.
#pragma once

#include "text/pool_address.h"

#include <cstdint>

// Lines inserted after line L.
void FollowInsertedLines(int32_t line, int32_t count);
// Line L deleted; the current node is already its successor (or null).
void FollowDeletedLine(int32_t line);
// Line L now lives in a new node.
void FollowReplacedNode(int32_t line, PoolAddr node);
// Every line of the current buffer freed: the views on it go back to the
// position before the first line, the state of a new buffer.
void FollowClearedLines();

// Whether the block is in the current buffer, where the edits below can
// move its marks.
bool BlockInCurrentBuffer();
// A character inserted at column c of the cursor line.
void FollowInsertedChar(int column);
// n characters removed at column c of the cursor line.
void FollowDeletedChars(int column, int count);
// `removed` characters from column c of the cursor line replaced by
// `inserted`, as the column edits make it: those both have overwritten,
// then the rest of the removed deleted or the rest of the inserted put in.
void FollowReplacedChars(int column, int removed, int inserted);

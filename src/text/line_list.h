// The line list of a FileBuffer: a circle of LineNodes closed by an end
// marker, with the current line number and node kept in the buffer.
//
// Line numbers run from 1 to lineCount. lineCount + 1 is the line after the
// end (no node: the current node is null); 0 with the end marker as the
// current node is the position before the first line, which exists only
// inside operations that insert before line 1 or refill a buffer.
#pragma once

#include "text/line_node.h"

#include <cstdint>

// ---- node and list primitives (they neither commit nor load the CurrentLine)

// A node with `length & 0x7FFF` bytes of `text` (null text makes an empty
// line) and `length`'s fragment flag, linked after `buffer`'s current node;
// that buffer's line count grows. NullAddr (reported) when the pool is full.
PoolAddr NodeCreateAfter(uint16_t length, const uint8_t* text, PoolAddr buffer);
// Where NodeCreateAfter links a node into `buffer`: between `before` and
// `after`.
void InsertionPoint(PoolAddr buffer, PoolAddr& before, PoolAddr& after);
// Links in a run of `count` nodes already linked to each other, the first
// one's prev and the last one's next being InsertionPoint's `before` and
// `after`; the buffer's line count grows. The buffer's position stays.
void LinkNodeRun(PoolAddr buffer, PoolAddr first, PoolAddr last, int32_t count);
// Links the node's neighbours to each other and frees it.
void NodeUnlink(PoolAddr node);

bool LineNext();
bool LinePrev();
// True when the line number changed. Beyond either end it goes to the first
// or the last line.
bool LineGoto(int32_t line);

// ---- line operations on the current buffer ----------------------------------

// A new line after the cursor line; the cursor stays on its line.
bool InsertLineAfter(uint16_t length, const uint8_t* text);
// A new line before the cursor line; the cursor stays on the same text, one
// line number further down. The CurrentLine is not reloaded.
bool InsertLineBefore(uint16_t length, const uint8_t* text);
// False on the line after the end. The CurrentLine is not reloaded.
bool DeleteCurrentLine();
// Appends to any buffer (normally a system, named or undelete buffer); an
// undelete buffer keeps at most UndeleteLimit lines, dropping the oldest.
bool AppendLineTo(uint16_t length, const uint8_t* text, PoolAddr buffer);
// Frees every line of the current buffer, and drops its undo history.
void ClearLines();

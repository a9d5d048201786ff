// The block: one at a time, in one buffer.
//
// The text store keeps the marks in step with line and character edits, so
// the marks and the few queries those edits need live here; the block
// commands are built on top of them.
#pragma once

#include <cstdint>

enum BlockKindValue : uint8_t {
    InclusiveCharBlock = 0, // the character under the cursor at the end is included
    CharBlock = 1,          // the end column is the cursor column itself
    LineBlock = 2,          // begin column 1, end column 513
    ColumnBlock = 3,        // the same column range on every line
    NoBlock = 4,
};

// An end column of 513 means through the line end.
constexpr int BlockEndOfLine = 513;

extern uint32_t BlockBufferId; // buffer holding the block; 0 = no block
extern int32_t BlockBeginLine; // 1-based; 0 = not set
extern int BlockBeginCol;      // 1-based
extern int32_t BlockEndLine;   // 1-based, last line of the block
extern int BlockEndCol;        // exclusive; BlockEndOfLine = line end included
extern uint8_t BlockKind;      // BlockKindValue
extern int32_t AnchorLine;     // where the marking started
extern int AnchorCol;
extern bool MarkingActive;     // the block follows the cursor after every command
extern bool BlockValid;        // cached BlockCheck
extern bool BlockFollowsEdits; // marks follow line edits; off only inside JoinLine

// No block, marking off, marks following edits.
void InitBlockMarks();

// A block exists and its begin comes before its end.
bool BlockCheck();
// The block belongs to the current buffer and BlockCheck holds; refreshes BlockValid.
bool BlockHere();
// Forgets the block; the window redraws.
void Unmark();
// Called when the current buffer stops being current: a marking in progress
// on a valid block stops; a block of this buffer that is not valid goes.
void SettleBlock();

// The block: one at a time, in one buffer.
#pragma once

#include <cstdint>

enum BlockKindValue : uint8_t {
    InclusiveCharBlock = 0,  // the character under the cursor at the end is included
    CharBlock = 1,           // the end column is the cursor column itself
    LineBlock = 2,           // begin column 1, end column 513
    ColumnBlock = 3,         // the same column range on every line
    NoBlock = 4,
};

// An end column of 513 means through the line end.
constexpr int BlockEndOfLine = 513;

extern uint32_t BlockBufferId;  // buffer holding the block; 0 = no block
extern int32_t BlockBeginLine;
extern int BlockBeginCol;
extern int32_t BlockEndLine;
extern int BlockEndCol;         // exclusive
extern uint8_t BlockKind;       // BlockKindValue
extern int32_t AnchorLine;      // where the marking started
extern int AnchorCol;
extern bool MarkingActive;      // the block follows the cursor after every command
extern bool BlockValid;         // cached BlockCheck
extern bool BlockFollowsEdits;  // marks follow line edits; off only inside JoinLine

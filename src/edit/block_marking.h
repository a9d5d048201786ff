// Setting the block's marks at the cursor, and the marking that follows the
// cursor until the next mark command fixes the block.
#pragma once

#include <cstdint>

// Begin at the cursor; a line block spans whole lines.
void SetBlockBegin();
// End at the cursor; a line block spans whole lines, and kinds 0 and 3 take
// the character under the cursor in.
void SetBlockEnd();
// The block moves to the current buffer, leaving the one it was in unmarked.
void TakeBlock();
// While marking: the block spans from the anchor to the cursor. The main
// loop calls it before every command.
void ExtendToCursor();
// The mark command of one kind: the first press starts a block that follows
// the cursor, the next fixes it; a press outside a block stretches it.
int16_t MarkAsKind(uint8_t kind);

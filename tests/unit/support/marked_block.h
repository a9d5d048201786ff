// A block marked by hand in the current buffer, as the marking commands
// leave it once both ends are set: for tests that need a block without
// running those commands.
#pragma once

#include "text/block_marks.h"
#include "text/buffer_ring.h"

#include <cstdint>

inline void MarkBlock(uint8_t kind, int32_t beginLine, int beginCol, int32_t endLine, int endCol)
{
    BlockBufferId = CurrentBuffer.id;
    BlockKind = kind;
    BlockBeginLine = beginLine;
    BlockBeginCol = beginCol;
    BlockEndLine = endLine;
    BlockEndCol = endCol;
    BlockValid = BlockCheck();
    MarkingActive = false;
}

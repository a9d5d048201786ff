// SearchFixture with a block marked by hand and a fresh file per table row.
#pragma once

#include "search_fixture.h"

class BlockTextFixture : public SearchFixture {
  protected:
    void Fresh()
    {
        InitBufferRing();
        InitTextStorage(256 * 1024);
        InitBlockMarks();
        ASSERT_NE(MakeBuffer(FileKind, "a.txt"), 0u);
        ASSERT_TRUE(CreateWindow(1, 1, TextArea.Width(), TextArea.Height()));
    }

    void Mark(uint8_t kind, int32_t beginLine, int beginCol, int32_t endLine, int endCol)
    {
        BlockBufferId = CurrentBuffer.id;
        BlockKind = kind;
        BlockBeginLine = beginLine;
        BlockBeginCol = beginCol;
        BlockEndLine = endLine;
        BlockEndCol = endCol;
    }
};

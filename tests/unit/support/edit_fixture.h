// A fresh editor holding one file, for driving the editing commands
// in-process without a screen: the editor as start-up leaves it, one window
// of a chosen size, and out-of-memory reports counted instead of shown.
#pragma once

#include "base/events.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "base/utf8.h"
#include "edit/cursor.h"
#include "edit/edit_commands.h"
#include "edit/editing.h"
#include "editor_fixture.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/line_node.h"
#include "text/text_storage.h"
#include "text/window_ring.h"
#include "text_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

class EditTest : public EditorFixture {
  protected:
    void SetUp() override
    {
        StartEditor(4 << 20, nullptr);
        OutOfMemoryReports = 0;
        OutOfMemoryReporter = [] { ++OutOfMemoryReports; };
    }

    // One file with these lines, shown in a window of `rows` text rows and
    // `width` columns, the cursor on line 1, column 1, row 1.
    void Open(const std::vector<std::string>& lines, int rows = 10, int width = 80,
              const char* name = "/tmp/file.txt")
    {
        ASSERT_NE(MakeBuffer(FileKind, name), 0u);
        CurrentBuffer.Loaded = 1;
        for (const std::string& line : lines) {
            ASSERT_NE(NodeCreateAfter(uint16_t(line.size()),
                                      reinterpret_cast<const uint8_t*>(line.data()),
                                      CurrentBufferRecord),
                      NullAddr);
            ASSERT_TRUE(LineNext());
        }
        LineGoto(1);
        LoadLine();
        CurrentWindow = PoolAlloc(sizeof(Window));
        ASSERT_NE(CurrentWindow, NullAddr);
        WindowWork = Window{};
        WindowWork.next = WindowWork.prev = CurrentWindow;
        WindowWork.textRows = WindowWork.visibleRows = rows;
        WindowWork.totalHeight = rows + 1;
        WindowWork.width = width;
        WindowCount = 1;
        TextDirty = false;
    }

    // Puts the cursor on a line, column and window row.
    void At(int32_t line, int col, int row = 1)
    {
        MoveToLine(line);
        SetColumn(col);
        CurrentBuffer.cursorRow = row;
        TextDirty = false;
    }

    // The whole text, committed.
    std::vector<std::string> Lines()
    {
        CommitLine();
        return text_test::LinesOf(CurrentBuffer);
    }

    std::string Line() const
    {
        const StoredPiece line = StoredFormOf(CurrentLine.text, CurrentLine.length);
        return std::string(reinterpret_cast<const char*>(line.text), size_t(line.length));
    }

    // Each character arrives as a typed key: under cp437 each byte, under
    // utf8 each UTF-8 character as the terminal delivers it.
    void Type(const std::string& text)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        for (size_t i = 0; i < text.size();) {
            char32_t cp = bytes[i];
            const int length =
                Utf8Text() && cp >= 0x80 ? DecodeUtf8(bytes + i, int(text.size() - i), cp) : 1;
            CurrentEvent.ch = length > 1 ? '?' : bytes[i];
            CurrentEvent.text = length > 1 ? cp : 0;
            CurrentEvent.command = CommandId::InsertChar;
            InsertChar();
            i += size_t(std::max(length, 1));
        }
    }

    static inline int OutOfMemoryReports = 0;

    int32_t LineNo() const { return CurrentBuffer.currentLineNumber; }
    int Col() const { return CurrentBuffer.cursorCol; }
    int Row() const { return CurrentBuffer.cursorRow; }
};

// A fresh editor for the search commands: the 40 x 12 headless screen of
// ScreenFixture with one file of given lines, and keys fed from a script.
#pragma once

#include "base/loop_state.h"
#include "edit/cursor.h"
#include "edit/editing.h"
#include "edit/word_chars.h"
#include "screen_fixture.h"
#include "search/find_match.h"
#include "search/search_commands.h"
#include "search/search_state.h"
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_node.h"
#include "text_test_support.h"

#include <cstring>
#include <string>
#include <vector>

class SearchFixture : public ScreenFixture {
  protected:
    // A fresh store holding only an empty "a.txt" in the first window: a
    // new file for each row of a table.
    void FreshFile(size_t poolBytes = 256 * 1024)
    {
        FreshTextStore(poolBytes);
        ASSERT_NE(MakeBuffer(FileKind, "a.txt"), 0u);
        OpenTheFirstWindow();
    }

    // The file holds these lines; the cursor on line 1, column 1, row 1.
    void Lines(const std::vector<std::string>& lines)
    {
        CurrentBuffer.Loaded = 1;
        for (const std::string& line : lines)
            ASSERT_NE(AppendLineTo(uint16_t(line.size()),
                                   reinterpret_cast<const uint8_t*>(line.data()),
                                   CurrentBufferRecord),
                      NullAddr);
        CurrentBuffer.Modified = 0;
        LineGoto(1);
        LoadLine();
    }

    void At(int32_t line, int col)
    {
        MoveToLine(line);
        SetColumn(col);
    }

    // What a prompt would have left: the string and the options.
    void Pattern(const char* text, const char* options = "")
    {
        std::strcpy(SearchString, text);
        SearchLength = int(std::strlen(text));
        FoldPattern();
        ParseOptions(options);
    }

    std::vector<std::string> Text()
    {
        CommitLine();
        return text_test::LinesOf(CurrentBuffer);
    }

    int32_t LineNo() const { return CurrentBuffer.currentLineNumber; }
    int Col() const { return CurrentBuffer.cursorCol; }
    // The screen cell of a window column and text row.
    const Cell& WindowCell(int col, int row)
    {
        const ScreenRect text = WindowTextRect();
        return CellAt1(text.left + col - 1, text.top + row - 1);
    }
};

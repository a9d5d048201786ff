// An editor with a screen and no backend, made in-process as start-up makes
// it, for the tests that look at the cell grid itself; files are filled from
// strings.
#pragma once

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "editor_fixture.h"
#include "platform/cell_grid.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/text_storage.h"
#include "text/window_ring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace screen_test {

// Characters of a 1-based screen row.
inline std::string Row(int row)
{
    std::string text;
    for (int col = 0; col < GridCols; ++col)
        text += char(GridCell(row - 1, col).ch);
    return text;
}

inline uint8_t AttrAt(int column, int row)
{
    return GridCell(row - 1, column - 1).attr;
}

// Whether screen columns first..last of a row all have this attribute.
inline bool RowColoured(int row, int first, int last, uint8_t attr)
{
    for (int col = first; col <= last; ++col)
        if (AttrAt(col, row) != attr)
            return false;
    return true;
}

class ScreenEditor : public EditorFixture {
  protected:
    void SetUp() override { Start(80, 25); }

    // A screen of this size with the frame and the status row over it, as
    // after start-up. Settings changed before this call hold when asked.
    void Start(int cols, int rows, bool keepSettings = false)
    {
        ResizeGrid(cols, rows);
        StartEditor(1 << 20, nullptr, keepSettings);
        FrameTheScreen();
    }

    // A read file holding `lines`, on line 1, in a window over the text area.
    void OpenFile(const char* name, const std::vector<std::string>& lines)
    {
        ASSERT_NE(MakeBuffer(FileKind, name), 0u);
        CurrentBuffer.Loaded = 1;
        for (const std::string& line : lines)
            AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                         CurrentBufferRecord);
        CurrentBuffer.Modified = 0;
        LineGoto(1);
        LoadLine();
        ASSERT_TRUE(CreateWindow(1, 1, TextArea.Width(), TextArea.Height()));
    }

    // The cursor one line down, as the Down key moves it within the window.
    void CursorDown()
    {
        ASSERT_TRUE(MoveDown());
        CurrentBuffer.cursorRow += 1;
    }

    // Screen row of window row `row` of the current window.
    int ScreenRow(int row) const { return WindowTextRect().top + row - 1; }
    int StatusScreenRow() const { return TextArea.top + WindowWork.statusRow - 1; }
};

} // namespace screen_test

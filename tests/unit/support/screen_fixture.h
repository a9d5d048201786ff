// A fresh editor screen for in-process tests: a headless 40 x 12 screen with
// its frame, one file "a.txt" in one window, and keys fed from a script.
#pragma once

#include "base/events.h"
#include "base/macro_state.h"
#include "base/redraw_flags.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "editor_fixture.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "input/macros.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "screen_test_support.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"
#include "text/window_ring.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Keeps the text of one screen row as it stood each time a key was taken.
class WatchingBackend : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    int watchedRow = 0;                    // 1-based; 0 watches nothing
    std::vector<std::string> seen;         // the row's characters
    std::vector<std::string> seenColours;  // its attributes, one byte a cell
    std::vector<CellPosition> seenCursors; // the hardware cursor, absolute

    KeyCode TakeKey() override
    {
        if (watchedRow > 0) {
            seen.push_back(RowText(watchedRow));
            std::string colours;
            for (int col = 1; col <= GridCols; ++col)
                colours += char(CellAt1(col, watchedRow).attr);
            seenColours.push_back(colours);
            seenCursors.push_back(CellPosition{cursorCol0 + 1, cursorRow0 + 1});
        }
        return HeadlessBackend::TakeKey();
    }
};

class ScreenFixture : public EditorFixture {
  protected:
    WatchingBackend backend{40, 12};

    void SetUp() override
    {
        StartEditor(256 * 1024, &backend);
        FrameTheScreen();
        ASSERT_NE(MakeBuffer(FileKind, "a.txt"), 0u);
        OpenTheFirstWindow();
    }

    // Queues the keys of a key script.
    void Keys(const std::string& script)
    {
        std::vector<TypedKey> keys;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(script, keys, error, Utf8Text())) << error;
        backend.keys.insert(backend.keys.end(), keys.begin(), keys.end());
    }

    int StatusScreenRow() { return TextArea.top + WindowWork.statusRow - 1; }
    // The current window's status line as text.
    std::string StatusText()
    {
        return RowText(StatusScreenRow(), TextArea.left, TextArea.left + WindowWork.width - 1);
    }
};

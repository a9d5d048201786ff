// The editor started in-process the way the program starts it, for every
// fixture that drives more than one layer: the shipped settings, a fresh line
// pool, and every layer's start values and hooks from InitEditorState. The
// screen, the system buffers and the first window are steps a fixture adds
// in start-up's order.
#pragma once

#include "app/editor_run.h"
#include "base/settings.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "platform/backend.h"
#include "platform/safe_replace.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"
#include "text/text_storage.h"
#include "text/window_ring.h"

#include <cstddef>
#include <gtest/gtest.h>

class EditorFixture : public ::testing::Test {
  protected:
    void TearDown() override
    {
        ActiveBackend = nullptr;
        PoolDestroy();
        InitBufferRing();
        InitWindowRing();
    }

    // A fresh editor over a pool of `poolBytes`, drawing on `backend` (none
    // for the tests that never draw). Settings set before are kept when asked.
    void StartEditor(size_t poolBytes, Backend* backend, bool keepSettings = false)
    {
        if (!keepSettings)
            InitSettings();
        ASSERT_TRUE(InitTextStorage(poolBytes));
        ActiveBackend = backend;
        InitEditorState();
        MakeTempBaseName();
    }

    // The frame, with the status row over its side, as start-up draws it.
    void FrameTheScreen()
    {
        FrameScreen();
        AdjustForStatusRow(true);
    }

    // The scrap and work buffers of a run.
    void MakeTheSystemBuffers() { ASSERT_TRUE(MakeSystemBuffers()); }

    // The first window, over the whole text area.
    void OpenTheFirstWindow()
    {
        ASSERT_TRUE(CreateWindow(1, 1, TextArea.Width(), TextArea.Height()));
    }

    // A new store with no buffer, window or block, over `poolBytes`, for a
    // test that wants a fresh file per row of its table.
    void FreshTextStore(size_t poolBytes) { ASSERT_TRUE(InitTextStorage(poolBytes)); }
};

// An editor for the file tests: a headless screen with its frame, the two
// system buffers and one window as after start-up, a scratch directory to
// work in, and every error box answered with Esc and remembered.
#pragma once

#include "base/events.h"
#include "base/loop_state.h"
#include "base/macro_state.h"
#include "base/settings.h"
#include "display/popups.h"
#include "display/refresh.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "editor_fixture.h"
#include "files/loader.h"
#include "input/command_reader.h"
#include "input/key_reader.h"
#include "input/key_tables.h"
#include "input/macros.h"
#include "platform/headless_backend.h"
#include "platform/safe_replace.h"
#include "scratch_directory.h"
#include "screen_test_support.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"
#include "text/window_ring.h"
#include "ui/messages.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Answers every wait for a key with Esc, noting the error box on the screen.
class AnsweringBackend : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    std::vector<std::string> boxes; // the texts of the error boxes, in order

    KeyCode TakeKey() override
    {
        const std::string tail = " - Press <Esc>";
        for (int row = 1; row <= GridRows; ++row) {
            const std::string text = RowText(row);
            const size_t end = text.find(tail);
            if (end == std::string::npos)
                continue;
            // The text starts after the box's frame character.
            boxes.push_back(text.substr(1, end - 1));
            break;
        }
        return 0x011B; // Esc
    }
};

class FileFixture : public EditorFixture {
  protected:
    AnsweringBackend backend{80, 25};
    ScratchDirectory dir;

    void SetUp() override { Start(1 << 22); }

    // The editor started afresh over a pool of this many bytes.
    void Start(size_t poolBytes)
    {
        StartEditor(poolBytes, &backend);
        FrameTheScreen();
        MakeTheSystemBuffers();
        OpenTheFirstWindow();
        backend.boxes.clear();
    }

    // Opens the names as the command line would give them.
    int Open(const std::vector<std::string>& names)
    {
        std::vector<LoadToken> tokens;
        for (const std::string& name : names)
            tokens.push_back({name.c_str(), name.size() > 2 && name[0] == '-'});
        return OpenFileTokens(tokens.data(), tokens.size(), LoadSource::CommandLine);
    }

    using Texts = std::vector<std::string>;

    std::string StatusText()
    {
        const int row = TextArea.top + WindowWork.statusRow - 1;
        std::string text = RowText(row, TextArea.left, TextArea.left + WindowWork.width - 1);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

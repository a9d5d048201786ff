// An editor for the file-command tests: the editor's state as start-up
// leaves it (system buffers, one window over the text area), a scratch
// directory to work in, and keys from a script. Whatever waits for a key
// after the script is used up gets Esc, counted, so a test never hangs.
#pragma once

#include "app/command_table.h"
#include "base/command_runner.h"
#include "base/loop_state.h"
#include "base/settings.h"
#include "display/screen_frame.h"
#include "display/video.h"
#include "display/windows.h"
#include "editor_fixture.h"
#include "files/file_commands.h"
#include "files/loader.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "platform/safe_replace.h"
#include "scratch_directory.h"
#include "screen_test_support.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/text_storage.h"
#include "text/window_ring.h"
#include "text_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Texts = std::vector<std::string>;

// Notes what the screen asks or reports each time a key is taken.
class ScriptedBackend : public HeadlessBackend {
  public:
    using HeadlessBackend::HeadlessBackend;
    Texts watchFor; // texts looked for on the screen at every key
    Texts seen;     // those found, in order (once per key)
    Texts boxes;    // error-box texts, in order
    int escapesAfterScript = 0;

    KeyCode TakeKey() override
    {
        const std::string tail = " - Press <Esc>";
        for (int row = 1; row <= GridRows; ++row) {
            const std::string text = RowText(row);
            for (const std::string& watched : watchFor)
                if (text.find(watched) != std::string::npos)
                    seen.push_back(watched);
            const size_t end = text.find(tail);
            if (end != std::string::npos)
                boxes.push_back(text.substr(1, end - 1));
        }
        if (keys.empty()) {
            ++escapesAfterScript;
            return 0x011B;
        }
        return HeadlessBackend::TakeKey();
    }
};

class FileCommandFixture : public EditorFixture {
  protected:
    ScriptedBackend backend{80, 25};
    ScratchDirectory dir;

    void SetUp() override
    {
        StartEditor(1 << 23, &backend);
        FrameTheScreen();
        MakeTheSystemBuffers();
        OpenTheFirstWindow();
        backend.watchFor = {"Save changes?", "Lose changes?", "Overlay existing file?"};
    }

    void Keys(const std::string& script)
    {
        std::vector<TypedKey> keys;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(script, keys, error, Utf8Text())) << error;
        backend.keys.insert(backend.keys.end(), keys.begin(), keys.end());
    }

    // Opens the names (in the scratch directory) as the command line would.
    int Open(const Texts& names)
    {
        std::vector<LoadToken> tokens;
        for (const std::string& name : names)
            tokens.push_back({name.c_str(), false});
        return OpenFileTokens(tokens.data(), tokens.size(), LoadSource::CommandLine);
    }

    // Runs a command with these keys for what it asks; its result.
    int16_t Run(CommandId command, const std::string& keys = "")
    {
        Keys(keys);
        return RunCommand(command);
    }

    // The current file's name without the scratch directory.
    std::string Current() const
    {
        std::string name = CurrentBuffer.FileName;
        const std::string prefix = dir.path() + "/";
        return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
    }

    // A change to the current file that its disk copy does not have.
    void Change(const std::string& text = "*")
    {
        text_test::Type(text);
        ASSERT_TRUE(CommitLine());
        ASSERT_TRUE(CurrentBuffer.Modified);
    }

    // Makes the named file current, reading it on the way.
    void Visit(const std::string& name)
    {
        ASSERT_NE(FindBuffer((dir / name).c_str()), 0u) << name;
        ASSERT_EQ(PrepareCurrentFile(), 0);
    }
};

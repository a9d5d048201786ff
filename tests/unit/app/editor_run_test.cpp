/*
 * Starts the whole editor on a headless 80 by 25 screen and checks its start, its normal exit and
 * its failure for lack of memory. The first test calls StartUp and ShutDown itself; the others go
 * through RunEditor, with queued Esc keys to get them past the waits. The pool, the dump path and
 * the active backend are globals, so the fixture resets them after each test.
 */
#include "app/editor_run.h"
#include "base/loop_state.h"
#include "base/settings.h"
#include "platform/dos_files.h"
#include "platform/headless_backend.h"
#include "platform/screen_dump.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"
#include "text/window_ring.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace {

constexpr KeyCode EscKey = 0x011B;

struct EditorRun : ::testing::Test {
    HeadlessBackend backend{80, 25};

    void SetUp() override
    {
        ActiveBackend = &backend;
        InitSettings();
    }
    void TearDown() override
    {
        PoolDestroy();
        DumpPath.clear();
        ActiveBackend = nullptr;
    }
};

TEST_F(EditorRun, StartUpMakesTheSystemBuffersAndTheFirstWindow)
{
    ASSERT_TRUE(StartUp({}, 1 << 20));
    EXPECT_EQ(FileCount, 0);
    EXPECT_EQ(BufferCount, 2);
    EXPECT_STREQ(BufferAt(ScrapBuffer).FileName, "++sys1++");
    EXPECT_STREQ(BufferAt(WorkBuffer).FileName, "++sys2++");
    EXPECT_EQ(WindowCount, 1);
    EXPECT_STREQ(StartDirectory, CurrentDirectory);
    // Ctrl-Break only raises the flag while the editor runs.
    std::raise(SIGINT);
    // raise returns only after the signal handler has run, so the flag can be read at once. It is
    // cleared by hand before ShutDown.
    EXPECT_EQ(Interrupted, 1);
    Interrupted = 0;
    ShutDown();
}

TEST_F(EditorRun, NormalExitWritesTheLastScreenBeforeGivingItBack)
{
    std::string path = ::testing::TempDir() + "editor_run_dump.txt";
    // Removes a dump left by an earlier run, so that the text read below can only come from this
    // one.
    std::remove(path.c_str());
    DumpPath = path;
    backend.keys = {EscKey}; // leaves "File to edit:" at once
    EXPECT_EQ(RunEditor({}, 1 << 20), 0);
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    std::string dump = text.str();
    // The corner character takes three bytes in UTF-8, hence the first three bytes of the dump.
    EXPECT_EQ(dump.substr(0, 3), "┌");
    EXPECT_NE(dump.find("Tavlo " TAVLO_VERSION), std::string::npos);
    std::remove(path.c_str());
}

TEST_F(EditorRun, PoolTooSmallForTheSystemBuffersIsNotEnoughMemory)
{
    backend.keys = {EscKey, EscKey}; // the "Out of memory" box waits for Esc
    ::testing::internal::CaptureStderr();
    // A pool of 64 cannot hold the system buffers, so the run ends with a status and a line on
    // stderr, which is captured from before the call.
    EXPECT_EQ(RunEditor({}, 64), NoMemoryStatus);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Not enough memory\n");
}

} // namespace

/*
 * Checks that pasted keys are taken as text and not as commands or as typing to be reformatted.
 * PastingBackend gives out keys with a mark for each, and ReadKeyCommand turns them into
 * CurrentEvent with its command and pasted flag. The second test skips the reading: it fills the
 * event by hand and puts a watching handler in place of the command, to see the settings in force
 * while it runs.
 */
#include "app/editor_run.h"
#include "app/main_loop.h"
#include "base/events.h"
#include "base/settings.h"
#include "input/command_reader.h"
#include "platform/headless_backend.h"
#include "text/buffer_ring.h"
#include "text/line_pool.h"

#include <deque>
#include <gtest/gtest.h>

namespace {

// A headless screen whose keys come with a mark: typed, or pasted.
struct PastingBackend : HeadlessBackend {
    PastingBackend() : HeadlessBackend(80, 25) {}

    KeyCode TakeKey() override
    {
        // The mark is taken together with its key and kept in last, so LastKeyPasted answers for
        // the key just given out. With no marks queued a key counts as typed.
        last = !marks.empty() && marks.front();
        if (!marks.empty())
            marks.pop_front();
        return HeadlessBackend::TakeKey();
    }
    bool LastKeyPasted() const override { return last; }

    std::deque<bool> marks;
    bool last = false;
};

struct Paste : ::testing::Test {
    PastingBackend backend;

    void SetUp() override
    {
        ActiveBackend = &backend;
        InitSettings();
        // A failed ASSERT in SetUp keeps the test body from running on an editor that did not
        // start.
        ASSERT_TRUE(StartUp({}, 1 << 20));
    }
    void TearDown() override
    {
        ShutDown();
        PoolDestroy();
        InitMainLoop();
        ActiveBackend = nullptr;
    }

    // Keys and marks are two queues that must stay in step; adding to only one of them would give
    // later keys the wrong mark.
    void Feed(KeyCode key, bool pasted)
    {
        backend.keys.push_back(key);
        backend.marks.push_back(pasted);
    }
};

constexpr KeyCode Enter = 0x1C0D;

TEST_F(Paste, PastedBytesAreTextAndLineEndsAreReturn)
{
    struct Row {
        KeyCode key;
        bool pasted;
        int mode;
        CommandId command;
    };
    // Two rows share the low byte 0Bh: pasted as 000Bh it is text to insert, typed as 250Bh it is
    // the Ctrl-K prefix.
    const Row rows[] = {
        {Enter, true, CommandMode, CommandId::Return},
        {Enter, true, PromptMode, CommandId::NoCommand},    // a prompt takes no line end
        {0x000B, true, CommandMode, CommandId::InsertChar}, // a pasted 0Bh, not Ctrl-K
        {0x0009, true, CommandMode, CommandId::InsertChar},
        {0x011B, true, PromptMode, CommandId::InsertChar}, // a pasted ESC byte ends nothing
        {0x250B, false, CommandMode, CommandId::Prefix},   // the typed Ctrl-K
    };
    for (const Row& r : rows) {
        Feed(r.key, r.pasted);
        ReadKeyCommand(r.mode);
        EXPECT_EQ(CurrentEvent.command, r.command) << std::hex << r.key;
        EXPECT_EQ(CurrentEvent.pasted, r.pasted) << std::hex << r.key;
    }
}

// What the handler of a pasted key saw.
uint8_t SeenAutoIndent, SeenWordWrap, SeenEnterMatching, SeenCMode;

// Stands in for the command itself: it copies the four settings as they are during the call and
// edits nothing.
int16_t Watching(CommandId)
{
    SeenAutoIndent = Settings.AutoIndent;
    SeenWordWrap = Settings.WordWrap;
    SeenEnterMatching = Settings.EnterMatching;
    SeenCMode = CurrentBuffer.CMode;
    return 1;
}

TEST_F(Paste, PastedKeysRunWithoutReformattingAndTheSettingsComeBack)
{
    // All four start at 1, so a 0 seen by the handler must have been set for the length of the
    // call.
    Settings.AutoIndent = 1;
    Settings.WordWrap = 1;
    Settings.EnterMatching = 1;
    CurrentBuffer.CMode = 1;
    RunHandler = Watching;
    // The pasted key goes first, so the typed one after it also shows that the settings are back
    // in force.
    for (bool pasted : {true, false}) {
        CurrentEvent = KeyEvent{};
        CurrentEvent.command = CommandId::Return;
        CurrentEvent.pasted = pasted;
        DispatchCommand = CommandId::Return;
        RunDispatchedCommand();
        uint8_t want = pasted ? 0 : 1;
        EXPECT_EQ(SeenAutoIndent, want) << pasted;
        EXPECT_EQ(SeenWordWrap, want) << pasted;
        EXPECT_EQ(SeenEnterMatching, want) << pasted;
        EXPECT_EQ(SeenCMode, want) << pasted;
        // Checked after both kinds of key: whatever the handler saw, the user's own values must be
        // in place again.
        EXPECT_EQ(Settings.AutoIndent, 1);
        EXPECT_EQ(Settings.WordWrap, 1);
        EXPECT_EQ(Settings.EnterMatching, 1);
        EXPECT_EQ(CurrentBuffer.CMode, 1);
    }
}

} // namespace

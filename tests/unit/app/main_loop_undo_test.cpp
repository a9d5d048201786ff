// Undo and redo through the main loop, as a user gives the commands: random
// sequences of every kind of change, all undone back to the bytes the file
// was read with, all redone to the bytes the edits made.
#include "app/editor_run.h"
#include "app/main_loop.h"
#include "base/command_id.h"
#include "base/events.h"
#include "base/loop_state.h"
#include "base/settings.h"
#include "display/refresh.h"
#include "edit/block_marking.h"
#include "edit/cursor.h"
#include "platform/headless_backend.h"
#include "platform/key_script.h"
#include "scratch_directory.h"
#include "text/block_marks.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_pool.h"
#include "text_test_support.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr KeyCode EscKey = 0x011B;

// A screen whose keys never run out: past the script, every key is Esc,
// which ends any prompt, question or box a command is waiting in.
struct EndlessBackend : HeadlessBackend {
    EndlessBackend() : HeadlessBackend(80, 25) {}
    KeyCode TakeKey() override
    {
        if (keys.empty()) {
            ++escapes;
            keys.push_back(EscKey);
        }
        return HeadlessBackend::TakeKey();
    }
    int escapes = 0;
};

// One thing a user does: keys, or a command no default key reaches.
struct Action {
    const char* keys;
    CommandId command = CommandId::NoCommand;
};

// Every kind of change, and enough movement and marking between them that
// they land on different lines, blocks and columns.
const Action Actions[] = {
    {"x"},
    {"word"},
    {" "},
    {"<Tab>"},
    {"<Enter>"},
    {"<BkSp>"},
    {"<Del>"},
    {"<Ctrl-T>"},
    {"<F6>"},
    {"<Ctrl-Y>"},
    {"<F4>"},
    {"<F2>"},
    {"<Alt-F2>"},
    {"<Ctrl-N>"},
    {"<Alt-J>"},
    {"<Ctrl-U>"},
    {"<Ctrl-_>"},
    {"<Ctrl-Q><Ctrl-L>"},
    {"<Ins>"},
    {"<Up>"},
    {"<Down>"},
    {"<Down><Down>"},
    {"<Left>"},
    {"<Right><Right><Right>"},
    {"<Home>"},
    {"<End>"},
    {"<PgDn>"},
    {"<Ctrl-PgUp>"},
    {"<Ctrl-PgDn>"},
    {"<Ctrl-Right>"},
    {"<Alt-L>"},
    {"<Alt-K>"},
    {"<Alt-A>"},
    {"<Alt-U>"},
    {"<Ctrl-K>b"},
    {"<Ctrl-K>k"},
    {"<Ctrl-K>c"},
    {"<Ctrl-K>v"},
    {"<Ctrl-K>y"},
    {"<GreyMinus>"},
    {"<GreyPlus>"},
    {"<GreyStar>"},
    {"<Ctrl-PrtSc>"},
    {"<Alt-Z>"},
    {"<Shift-F3>"},
    {"<Shift-F7>"},
    {"<Shift-F8>"},
    {"<Alt-1>"},
    {"<Alt-2>"},
    {"<Alt-3>"},
    {"<Shift-Tab>"},
    {"<Ctrl-K><Ctrl-L>#<Enter>"},
    {"<Ctrl-O>t"},
    {"<Shift-F1><Right><Right><Down><Left><Shift-F1>"},
    {"<Alt-R>o<Enter>0<Enter>gn<Enter>"},
    {"<Alt-R>e<Enter>EEE<Enter>gn<Enter>"},
    {"<Ctrl-K>rinsert.txt<Enter>"},
    {"<Ctrl-Q><Ctrl-Q>3<Enter>z"},
    {"", CommandId::ReformatParagraph},
    {"", CommandId::AlignIndent},
    {"<Alt-BkSp>"},
    {"<Alt-BkSp><Alt-BkSp>"},
    {"<Alt-->"},
};

const char* const FileText = "first line\n"
                             "\tindented with a tab\n"
                             "  two blanks  \n"
                             "\n"
                             "one two three four five six seven eight nine ten eleven\n"
                             "zebra\n"
                             "apple\n"
                             "mango\n"
                             "last line";

struct UndoRoundTrip : ::testing::Test {
    EndlessBackend backend;
    ScratchDirectory directory;

    void SetUp() override
    {
        ActiveBackend = &backend;
        InitSettings();
        Settings.EscapeOpensMenu = 0;
        Settings.RightMargin = 30;
        WriteFile(directory / "t.txt", FileText);
        WriteFile(directory / "insert.txt", "read in\nfrom a file\n");
        ASSERT_TRUE(StartUp({{directory / "t.txt"}}, 4 << 20));
    }
    void TearDown() override
    {
        ShutDown();
        PoolDestroy();
        InitMainLoop();
        ActiveBackend = nullptr;
    }

    // One turn of the main loop for each command the keys give.
    void Run(const Action& action)
    {
        if (action.command != CommandId::NoCommand) {
            CurrentEvent = KeyEvent{};
            CurrentEvent.command = action.command;
            DispatchCommand = action.command;
            Turn(false);
            return;
        }
        std::vector<KeyCode> keys;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(action.keys, keys, error)) << error;
        backend.keys.assign(keys.begin(), keys.end());
        while (!backend.keys.empty())
            Turn(true);
    }
    void Turn(bool read)
    {
        RememberPosition();
        if (MarkingActive)
            ExtendToCursor();
        RefreshWindow();
        if (read)
            DispatchCommand = ReadNextCommand(0);
        RunDispatchedCommand();
    }
    // Runs the command until it fails; how often it succeeded.
    int RunUntilItFails(const char* keys)
    {
        int runs = 0;
        for (;;) {
            Run({keys});
            if (LastResult == 0)
                return runs;
            if (++runs > 2000)
                return runs;
        }
    }
    // The file as it would be saved: every line stored.
    static std::vector<std::string> Text()
    {
        CommitLine();
        return text_test::LinesOf(CurrentBuffer);
    }
};

TEST_F(UndoRoundTrip, RandomEditsUndoneToTheFileAndRedoneToTheEdits)
{
    const std::vector<std::string> original = Text();
    int stepsUndone = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The settings that change what the commands store, in every mix.
        Settings.TabsOut = seed & 1;
        Settings.StripTrailingSpaces = (seed & 2) == 0;
        Settings.WordWrap = (seed & 4) != 0;
        Settings.AutoIndent = (seed & 8) != 0;
        Settings.EnterMatching = (seed & 16) != 0;
        Settings.SmartTabs = (seed & 32) != 0;
        std::mt19937 random(seed);
        std::uniform_int_distribution<size_t> pick(0, std::size(Actions) - 1);
        std::ostringstream done;
        for (int n = 0; n < 60; ++n) {
            const Action& action = Actions[pick(random)];
            done << (action.command == CommandId::NoCommand ? action.keys : "[command]") << ' ';
            Run(action);
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + done.str());
        // Undos among the edits leave steps to redo: the newest text the
        // history holds is past them.
        RunUntilItFails("<Alt-->");
        const std::vector<std::string> edited = Text();
        const int undone = RunUntilItFails("<Alt-BkSp>");
        stepsUndone += undone;
        ASSERT_EQ(Text(), original);
        EXPECT_EQ(CurrentBuffer.Modified, 0);
        const int redone = RunUntilItFails("<Alt-->");
        ASSERT_EQ(Text(), edited);
        EXPECT_EQ(redone, undone);
        // Back to the start for the next seed.
        EXPECT_EQ(RunUntilItFails("<Alt-BkSp>"), undone);
        ASSERT_EQ(Text(), original);
    }
    // Most actions are changes: the sequences held many steps each.
    EXPECT_GT(stepsUndone, 300 * 20);
}

} // namespace

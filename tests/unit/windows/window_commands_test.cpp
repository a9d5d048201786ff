#include "file_commands_fixture.h"
#include "windows/window_commands.h"

#include <unistd.h>

namespace {

// A window's rows as the user sees them: status row included.
struct Rows {
    int top, bottom;
    bool operator==(const Rows&) const = default;
};

Window& RecordOf(PoolAddr addr)
{
    return addr == CurrentWindow ? WindowWork : WindowAt(addr);
}

Rows FullRows(const Window& window)
{
    if (IsOn(Settings.StatusLineAtBottom))
        return {window.top, window.bottom + 1};
    return {window.top - 1, window.bottom};
}

class WindowCommands : public FileCommandFixture {
  protected:
    void SetUp() override
    {
        FileCommandFixture::SetUp();
        Settings.SplitAsksFile = 0;
        std::string numbered;
        for (int i = 1; i <= 40; ++i)
            numbered += "line " + std::to_string(i) + "\n";
        WriteFile(dir / "a.txt", numbered);
        WriteFile(dir / "b.txt", "b\n");
        WriteFile(dir / "c.txt", "c\n");
    }

    // The windows from the top one down, going round the ring once; each
    // record's links and rows checked against its neighbours on the way.
    std::vector<Rows> Layout()
    {
        PoolAddr top = CurrentWindow;
        while (FullRows(RecordOf(top)).top != 1)
            top = RecordOf(top).next;
        std::vector<Rows> rows;
        PoolAddr at = top;
        do {
            const Window& window = RecordOf(at);
            EXPECT_EQ(RecordOf(window.next).prev, at);
            EXPECT_EQ(window.totalHeight, FullRows(window).bottom - FullRows(window).top + 1);
            EXPECT_EQ(window.textRows, window.totalHeight - 1);
            rows.push_back(FullRows(window));
            at = window.next;
        } while (at != top && rows.size() <= size_t(WindowCount));
        EXPECT_EQ(rows.size(), size_t(WindowCount));
        return rows;
    }

    // Every window shows a file that is still in the ring, and its record
    // says so.
    void ExpectEveryWindowOnALiveFile()
    {
        ForEachWindow([&](const Window& window) {
            bool found = false;
            PoolAddr record = CurrentBufferRecord;
            do {
                const FileBuffer& buffer = BufferAt(record);
                if (buffer.id == window.view.bufferId) {
                    found = buffer.kind == FileKind && record == window.buffer;
                    break;
                }
                record = buffer.next;
            } while (record != CurrentBufferRecord);
            EXPECT_TRUE(found) << "window " << window.serial << " on buffer "
                               << window.view.bufferId;
        });
    }

    std::string ShownFile(const Window& window)
    {
        std::string name = BufferAt(window.buffer).FileName;
        return name.substr(name.rfind('/') + 1);
    }

    // The files of the windows from the current one on.
    Texts Shown()
    {
        Texts names;
        WindowWork.buffer = CurrentBufferRecord;
        ForEachWindow([&](const Window& window) { names.push_back(ShownFile(window)); });
        return names;
    }
};

} // namespace

TEST_F(WindowCommands, SplitHalvesTheWindowWithTheStatusRowOnEitherSide)
{
    for (uint8_t atBottom : {1, 0}) {
        Settings.StatusLineAtBottom = atBottom;
        RunCommand(CommandId::OneWindow);
        ASSERT_EQ(Open({"a.txt"}), 0);
        EXPECT_EQ(Run(CommandId::SplitWindow), 1);
        EXPECT_EQ(Layout(), (std::vector<Rows>{{1, 12}, {13, 24}})) << int(atBottom);
        EXPECT_EQ(WindowWork.statusRow, atBottom ? 24 : 13);
        EXPECT_EQ(WindowWork.serial, WindowSerialCounter);
    }
}

TEST_F(WindowCommands, OnlyAWindowOfSixRowsOrMoreSplits)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    struct Case {
        int rows;
        int16_t result;
        std::vector<Rows> layout;
    } cases[] = {
        {5, 0, {{1, 5}, {6, 24}}},
        {6, 1, {{1, 3}, {4, 6}, {7, 24}}},
    };
    for (const Case& c : cases) {
        RunCommand(CommandId::OneWindow);
        ASSERT_EQ(Run(CommandId::SplitWindow), 1);
        RunCommand(CommandId::PrevWindow);
        // Give the upper window the rows of the case.
        WithStatusRow();
        WindowWork.bottom = c.rows;
        LayoutWindow();
        RunCommand(CommandId::NextWindow);
        WithStatusRow();
        WindowWork.top = c.rows + 1;
        LayoutWindow();
        RunCommand(CommandId::PrevWindow);
        EXPECT_EQ(Run(CommandId::SplitWindow), c.result) << c.rows;
        EXPECT_EQ(Layout(), c.layout) << c.rows;
    }
}

TEST_F(WindowCommands, CommandsThatCannotActReturnZeroWithoutAKey)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    for (CommandId command : {CommandId::CloseWindow, CommandId::ZoomWindow, CommandId::Resize,
                              CommandId::ResizeA, CommandId::ResizeB})
        EXPECT_EQ(Run(command), 0) << int(command);
    ASSERT_EQ(Run(CommandId::SplitWindow), 1);
    ASSERT_EQ(Run(CommandId::ZoomWindow), 1);
    EXPECT_EQ(Run(CommandId::Resize), 0);
    EXPECT_TRUE(Zoomed);
    EXPECT_EQ(backend.escapesAfterScript, 0);
    EXPECT_TRUE(backend.keys.empty());
}

// Whatever the commands do, the windows tile the text area in ring order.
TEST_F(WindowCommands, WindowsAlwaysTileTheTextArea)
{
    struct Step {
        CommandId command;
        const char* keys;
        std::vector<Rows> layout;
    } steps[] = {
        {CommandId::SplitWindow, "", {{1, 12}, {13, 24}}},
        {CommandId::SplitWindow, "", {{1, 12}, {13, 18}, {19, 24}}},
        // The bottom window moves its top edge; the one above keeps 4 rows.
        {CommandId::ResizeA, "<Up><Up><Up><Enter>", {{1, 12}, {13, 16}, {17, 24}}},
        {CommandId::ResizeB, "<Down><Esc>", {{1, 12}, {13, 17}, {18, 24}}},
        {CommandId::NextWindow, "", {{1, 12}, {13, 17}, {18, 24}}},
        // The top window moves its bottom edge and keeps 4 rows itself.
        {CommandId::Resize,
         "<Up><Up><Up><Up><Up><Up><Up><Up><Up><Enter>",
         {{1, 4}, {5, 17}, {18, 24}}},
        {CommandId::ZoomWindow, "", {{1, 24}}},
        {CommandId::NextWindow, "", {{1, 4}, {5, 17}, {18, 24}}},
        // The middle window's rows go to the one above, the top one's below.
        {CommandId::CloseWindow, "", {{1, 17}, {18, 24}}},
        {CommandId::CloseWindow, "", {{1, 24}}},
    };
    ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt"}), 0);
    for (const Step& step : steps) {
        Run(step.command, step.keys);
        if (Zoomed) {
            EXPECT_EQ(FullRows(WindowWork), (Rows{1, 24}));
            continue;
        }
        EXPECT_EQ(Layout(), step.layout) << int(step.command);
    }
    EXPECT_EQ(backend.escapesAfterScript, 0);
}

TEST_F(WindowCommands, EditsInOneWindowKeepTheOtherOnItsLine)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    ASSERT_EQ(Run(CommandId::SplitWindow), 1);
    MoveToLine(20);
    CurrentBuffer.cursorRow = 5;
    RunCommand(CommandId::NextWindow);
    // Two lines more above the lower window's line, then three fewer.
    RunCommand(CommandId::Return);
    RunCommand(CommandId::Return);
    for (int i = 0; i < 3; ++i)
        RunCommand(CommandId::DeleteLine);
    text_test::Type("top");
    RunCommand(CommandId::NextWindow);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 19);
    EXPECT_EQ(CurrentBuffer.cursorRow, 5);
    EXPECT_EQ(text_test::CurrentText(), "line 20");
    RunCommand(CommandId::NextWindow);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3);
    EXPECT_EQ(text_test::CurrentText().substr(0, 3), "top");
}

TEST_F(WindowCommands, QuitFileLeavesNoWindowOnTheFreedBuffer)
{
    struct Case {
        uint8_t closeOnQuit;
        Texts shown; // from the window where the quit began, or its successor
    } cases[] = {
        {1, {"b.txt", "c.txt"}},
        {0, {"c.txt", "b.txt", "c.txt", "c.txt"}},
    };
    for (const Case& c : cases) {
        Settings.CloseWindowsOnQuit = c.closeOnQuit;
        RunCommand(CommandId::OneWindow);
        ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt"}), 0);
        // Windows from the top: a, b, c, a; the quit starts in the top one.
        Run(CommandId::SplitWindow);
        Run(CommandId::SplitWindow);
        Run(CommandId::SplitWindow);
        RunCommand(CommandId::NextWindow);
        ASSERT_EQ(Shown(), (Texts{"a.txt", "b.txt", "c.txt", "a.txt"}));
        EXPECT_EQ(Run(CommandId::QuitNow), 1);
        EXPECT_EQ(Shown(), c.shown) << int(c.closeOnQuit);
        EXPECT_EQ(FileCount, 2);
        ExpectEveryWindowOnALiveFile();
        Layout();
        // Every window can still be visited and edited.
        for (int i = 0; i < WindowCount; ++i) {
            RunCommand(CommandId::NextWindow);
            text_test::Type("x");
        }
        ExpectEveryWindowOnALiveFile();
        Run(CommandId::QuitAll, "yy");
        ASSERT_EQ(FileCount, 0);
    }
}

// The previous file could not be read any more: moving a window there quits
// it too, and no window is left on either file.
TEST_F(WindowCommands, PreviousFileThatCannotBeOpenedIsQuitOnTheWay)
{
    Settings.CloseWindowsOnQuit = 0;
    ASSERT_EQ(Open({"a.txt", "b.txt", "c.txt"}), 0);
    Run(CommandId::SplitWindow);
    RunCommand(CommandId::PrevFile); // back on a, which both windows show now
    ASSERT_EQ(Shown(), (Texts{"a.txt", "a.txt"}));
    ASSERT_EQ(unlink((dir / "c.txt").c_str()), 0);
    EXPECT_EQ(Run(CommandId::QuitNow), 1);
    EXPECT_EQ(FileCount, 1);
    EXPECT_EQ(Shown(), (Texts{"b.txt", "b.txt"}));
    ExpectEveryWindowOnALiveFile();
    EXPECT_EQ(backend.escapesAfterScript, 1); // the reader's error box for c.txt
}

TEST_F(WindowCommands, LastOtherFileThatCannotBeOpenedLeavesOneWindow)
{
    ASSERT_EQ(Open({"a.txt", "c.txt"}), 0);
    // A second window on a, made without reading c.
    WithStatusRow();
    WindowWork.bottom = 12;
    LayoutWindow();
    ASSERT_TRUE(CreateWindow(1, 13, WindowWork.right, 24));
    ASSERT_EQ(unlink((dir / "c.txt").c_str()), 0);
    Settings.CloseWindowsOnQuit = 0;
    EXPECT_EQ(Run(CommandId::QuitNow), 1);
    EXPECT_EQ(FileCount, 0);
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(Layout(), (std::vector<Rows>{{1, 24}}));
}

TEST_F(WindowCommands, SplitWithoutRoomForAWindowIsUndone)
{
    ASSERT_EQ(Open({"a.txt"}), 0);
    MoveToLine(20);
    CurrentBuffer.cursorRow = 20;
    for (size_t size = 4096; size >= 8; size /= 2)
        while (PoolAlloc(size) != NullAddr) {
        }
    EXPECT_EQ(Run(CommandId::SplitWindow), 1);
    EXPECT_EQ(backend.boxes, (Texts{"Out of memory"}));
    EXPECT_EQ(WindowCount, 1);
    EXPECT_EQ(Layout(), (std::vector<Rows>{{1, 24}}));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 20);
}

// The zoomed window's file is also shown in the window hidden behind it.
TEST_F(WindowCommands, QuitWhileZoomedGivesTheLayoutBack)
{
    struct Case {
        uint8_t closeOnQuit;
        Texts shown;
        std::vector<Rows> layout;
    } cases[] = {
        {1, {"b.txt"}, {{1, 24}}},
        {0, {"b.txt", "b.txt"}, {{1, 12}, {13, 24}}},
    };
    for (const Case& c : cases) {
        Settings.CloseWindowsOnQuit = c.closeOnQuit;
        RunCommand(CommandId::OneWindow);
        ASSERT_EQ(Open({"a.txt", "b.txt"}), 0);
        Run(CommandId::SplitWindow);
        RunCommand(CommandId::PrevFile);
        ASSERT_EQ(Run(CommandId::ZoomWindow), 1);
        EXPECT_EQ(Run(CommandId::QuitNow), 1);
        EXPECT_FALSE(Zoomed);
        EXPECT_EQ(Shown(), c.shown) << int(c.closeOnQuit);
        EXPECT_EQ(Layout(), c.layout) << int(c.closeOnQuit);
        ExpectEveryWindowOnALiveFile();
        Run(CommandId::QuitNow);
        ASSERT_EQ(FileCount, 0);
    }
}

/*
 * Checks how file, system and undelete buffers are made, found, stepped through, switched and
 * deleted. Each test starts with two system buffers in a fresh store, adds files with MakeFile,
 * and then compares ids, counters and the order of the ring. The buffer ring, the current buffer's
 * working copy, the block marks and the window's working copy are globals, so what one call leaves
 * current decides where the next one acts. The later tests cover the edges: deleted blocks, a full
 * pool, and names that are empty or too long.
 */
#include "text/block_marks.h"
#include "text/file_buffer.h"
#include "text_test_support.h"

#include <string>

namespace {

using namespace text_test;

// The fixture's two system buffers take ids 1 and 2, so a test's first file gets its undelete
// buffer as 3 and itself as 4.
class FileBufferTest : public TextStore {
  protected:
    void SetUp() override
    {
        // The store has to exist first, because the buffer records are taken from its pool.
        TextStore::SetUp();
        ASSERT_EQ(MakeBuffer(SystemKind, "++sys1++"), 1u);
        // MakeBuffer leaves the new buffer current, so its record has to be noted before the next
        // one is made.
        ScrapBuffer = CurrentBufferRecord;
        ASSERT_EQ(MakeBuffer(SystemKind, "++sys2++"), 2u);
        WorkBuffer = CurrentBufferRecord;
    }
    // The names once round the ring, from the scrap.
    static std::vector<std::string> RingNames()
    {
        std::vector<std::string> names;
        PoolAddr record = ScrapBuffer;
        // The test at the foot of the loop lets the walk start on the scrap and still end there;
        // it needs a closed ring that holds the scrap.
        do {
            names.push_back(BufferAt(record).FileName);
            record = BufferAt(record).next;
        } while (record != ScrapBuffer);
        return names;
    }
    static void QuitFile()
    {
        // The file's id is noted first, because CurrentBuffer is what the deletions may change.
        // The undelete buffer goes before its file, while the file's record still leads to it.
        const uint32_t file = CurrentBuffer.id;
        DeleteBuffer(BufferAt(CurrentBuffer.undeleteBuffer).id);
        DeleteBuffer(file);
    }
};

TEST_F(FileBufferTest, AFileStandsRightAfterItsUndeleteBuffer)
{
    // Each file uses up two ids: 3 and 4 for the first pair, 5 and 6 for the second.
    EXPECT_EQ(MakeFile("/home/ann/a.txt", {"a"}), 4u);
    EXPECT_EQ(MakeFile("/home/ann/b.txt", {"b"}), 6u);
    EXPECT_EQ(RingNames(),
              (std::vector<std::string>{"++sys1++", "++sys2++", "+home/ann/a.txt",
                                        "/home/ann/a.txt", "+home/ann/b.txt", "/home/ann/b.txt"}));
    EXPECT_EQ(BufferCount, 6);
    EXPECT_EQ(FileCount, 2);
    // Only the two system buffers count as named; files and undelete buffers do not.
    EXPECT_EQ(NamedBufferCount, 2);
    EXPECT_EQ(BufferAt(CurrentBuffer.undeleteBuffer).kind, UndeleteKind);
    EXPECT_EQ(BufferAt(CurrentBuffer.undeleteBuffer).id, 5u);
    EXPECT_EQ(CurrentBuffer.storedBlockKind, NoBlock);
    EXPECT_EQ(CurrentBuffer.cursorCol, 1);
    EXPECT_EQ(CurrentBuffer.cursorRow, 1);
}

TEST_F(FileBufferTest, NewBuffersGoAfterTheCurrentOne)
{
    MakeFile("/a", {"a"});
    // With buffer 1 current the new one lands between the two system buffers, not at the end of
    // the ring.
    SwitchToBuffer(1);
    MakeBuffer(SystemKind, "named");
    EXPECT_EQ(RingNames(), (std::vector<std::string>{"++sys1++", "named", "++sys2++", "+a", "/a"}));
}

TEST_F(FileBufferTest, IdsAreNeverReused)
{
    const uint32_t first = MakeFile("/a", {"a"});
    QuitFile();
    EXPECT_EQ(FileCount, 0);
    const uint32_t again = MakeFile("/a", {"a"});
    EXPECT_GT(again, first);
    // A switch to an id that is gone fails and leaves the current buffer as it was.
    EXPECT_FALSE(SwitchToBuffer(first));
    EXPECT_EQ(CurrentBuffer.id, again);
}

TEST_F(FileBufferTest, QuittingTheOnlyFileLeavesTheSystemBuffers)
{
    MakeFile("/a", {"a"});
    QuitFile();
    EXPECT_EQ(BufferCount, 2);
    EXPECT_EQ(FileCount, 0);
    EXPECT_EQ(RingNames(), (std::vector<std::string>{"++sys1++", "++sys2++"}));
    EXPECT_EQ(CurrentBufferRecord, WorkBuffer);
    EXPECT_FALSE(AnyFileModified());
}

TEST_F(FileBufferTest, QuittingAFileShowsThePreviousFile)
{
    const uint32_t a = MakeFile("/a", {"a"});
    MakeFile("/b", {"b"});
    const uint32_t c = MakeFile("/c", {"c"});
    // Going back from /a passes the system buffers and wraps round to /c.
    SwitchToBuffer(a);
    QuitFile();
    EXPECT_EQ(CurrentBuffer.id, c) << "the file before the first one is the last one";
    EXPECT_EQ(FileCount, 2);
    EXPECT_EQ(RingNames(),
              (std::vector<std::string>{"++sys1++", "++sys2++", "+b", "/b", "+c", "/c"}));
}

uint32_t ClearedId;
void RememberCleared(uint32_t id)
{
    ClearedId = id;
}

TEST_F(FileBufferTest, WindowCodeClearsTheQuitFileAndChoosesTheSuccessor)
{
    const uint32_t a = MakeFile("/a", {"a"});
    const uint32_t b = MakeFile("/b", {"b"});
    MakeFile("/c", {"c"});
    SwitchToBuffer(b);
    // No buffer has id 0, so a hook that was not called would show as a mismatch below.
    ClearedId = 0;
    ClearFileFromWindows = [](uint32_t id) {
        RememberCleared(id);
        SwitchToBuffer(1); // the window code may leave any buffer current
        StepFile(false);
    };
    DeleteBuffer(b);
    // The hook is a global that TearDown does not reset; left set, it would also run in later
    // tests.
    ClearFileFromWindows = nullptr;
    EXPECT_EQ(ClearedId, b);
    EXPECT_EQ(CurrentBuffer.id, a);
}

TEST_F(FileBufferTest, EditsAndCursorSurviveSwitchingBuffers)
{
    const uint32_t a = MakeFile("/a", {"one", "two"});
    MoveDown();
    CurrentBuffer.cursorCol = 4;
    // The edit is still only in the working line here. Making /b current has to store it, or it
    // would be lost when CurrentLine is loaded anew.
    Type("!");
    MakeFile("/b", {"x"});
    EXPECT_EQ(CurrentText(), "x");
    ASSERT_TRUE(SwitchToBuffer(a));
    // Lines reads the stored nodes, not the working line, so this proves that the edit was
    // committed on the way out.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two!"}));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 2);
    EXPECT_EQ(CurrentBuffer.cursorCol, 5);
    EXPECT_EQ(CurrentText(), "two!");
    EXPECT_TRUE(AnyFileModified());
}

TEST_F(FileBufferTest, TheCurrentWindowTakesEachFileMadeCurrent)
{
    CurrentWindow = PoolAlloc(sizeof(Window));
    // The window is a ring of one whose fields are read from WindowWork, so only the working copy
    // is filled in.
    WindowWork = Window{};
    WindowWork.next = WindowWork.prev = CurrentWindow;
    WindowCount = 1;
    MakeFile("/a", {"one", "two"});
    MoveDown();
    const uint32_t b = MakeFile("/b", {"x"});
    StepFile(true);
    EXPECT_EQ(WindowWork.buffer, CurrentBufferRecord);
    EXPECT_EQ(WindowWork.view.bufferId, CurrentBuffer.id);
    EXPECT_EQ(WindowWork.view.lineNumber, 2);
    SwitchToBuffer(1); // a system buffer leaves the window alone
    EXPECT_EQ(WindowWork.view.lineNumber, 2);
    SwitchToBuffer(b);
    EXPECT_EQ(WindowWork.view.bufferId, b);
}

TEST_F(FileBufferTest, FindBufferComparesExactlyAndKeepsTheCurrentOneOnAMiss)
{
    const uint32_t a = MakeFile("/a", {"a"});
    // A difference in case alone is a miss. A hit, as below, also makes the buffer found current.
    EXPECT_EQ(FindBuffer("++SYS1++"), 0u);
    EXPECT_EQ(CurrentBuffer.id, a);
    EXPECT_EQ(FindBuffer("++sys1++"), 1u);
    EXPECT_EQ(CurrentBufferRecord, ScrapBuffer);
}

TEST_F(FileBufferTest, OpenBufferNeverMixesFilesAndOtherBuffers)
{
    const uint32_t a = MakeFile("/a", {"a"});
    struct Case {
        uint8_t kind;
        const char* name;
        uint32_t expected;
    };
    const Case cases[] = {
        {SystemKind, "++sys1++", 1},
        {UndeleteKind, "++sys2++", 2}, // system, named and undelete
                                       // buffers are one family
        {SystemKind, "+a", 3},
        {SystemKind, "/a", 0},
        {FileKind, "++sys1++", 0},
        {FileKind, "/a", a},
    };
    for (const Case& c : cases) {
        // A hit makes another buffer current, so each case has to start from the file again.
        SwitchToBuffer(a);
        EXPECT_EQ(OpenBuffer(c.kind, c.name), c.expected) << c.name;
        const uint32_t stays = c.expected == 0 ? a : c.expected;
        EXPECT_EQ(CurrentBuffer.id, stays) << c.name;
    }
    EXPECT_EQ(BufferCount, 4);
    // Id 5 follows directly on the four buffers made before, so none of the lookups above used up
    // an id.
    EXPECT_EQ(OpenBuffer(SystemKind, "notes"), 5u);
    EXPECT_EQ(NamedBufferCount, 3);
}

TEST_F(FileBufferTest, StepFileSkipsEveryOtherKind)
{
    const uint32_t a = MakeFile("/a", {"a"});
    MakeBuffer(SystemKind, "named");
    const uint32_t b = MakeFile("/b", {"b"});
    // With two files each step lands on the other one, past the undelete and named buffers between
    // them and round the ring's end.
    EXPECT_EQ(StepFile(false), a);
    EXPECT_EQ(StepFile(false), b);
    EXPECT_EQ(StepFile(true), a);
    EXPECT_EQ(StepFile(true), b);
}

TEST_F(FileBufferTest, DeletingTheBlocksBufferUnmarksIt)
{
    const uint32_t a = MakeFile("/a", {"a", "b"});
    BlockBufferId = a;
    BlockBeginLine = 1;
    BlockEndLine = 2;
    BlockKind = LineBlock;
    QuitFile();
    EXPECT_EQ(BlockBufferId, 0u);
}

TEST_F(FileBufferTest, AnInvalidBlockGoesWhenItsBufferStopsBeingCurrent)
{
    const uint32_t a = MakeFile("/a", {"a"});
    BlockBufferId = a;
    BlockBeginLine = BlockEndLine = 1;
    BlockBeginCol = BlockEndCol = 3;
    MarkingActive = true;
    SwitchToBuffer(1);
    EXPECT_EQ(BlockBufferId, 0u);
    EXPECT_FALSE(MarkingActive);
}

TEST_F(FileBufferTest, NoMemoryMakesNoHalfBuffer)
{
    // Starts over with a small pool in place of the fixture's; ids begin at 1 again.
    Start(12 * 1024);
    ASSERT_NE(MakeBuffer(SystemKind, "++sys1++"), 0u);
    auto taken = FillPool();
    // Leave room for an undelete buffer but not for its file.
    PoolFree(taken[0].first, taken[0].second);
    // FillPool takes the largest blocks first, so the first two entries give back the most room.
    PoolFree(taken[1].first, taken[1].second);
    ASSERT_GE(PoolLargestFree(), 128u);
    EXPECT_EQ(MakeBuffer(FileKind, "/a"), 0u);
    EXPECT_EQ(OutOfMemoryReports, 1);
    EXPECT_EQ(LastBufferId, 2u) << "the undelete buffer was made, then taken back";
    EXPECT_EQ(BufferCount, 1);
    EXPECT_EQ(FileCount, 0);
    EXPECT_EQ(CurrentBuffer.id, 1u);
    // The remaining buffer links to itself, so the ring is closed again after the undelete buffer
    // was taken out.
    EXPECT_EQ(CurrentBuffer.next, CurrentBufferRecord);
}

TEST_F(FileBufferTest, UndeleteNameReplacesTheFirstCharacter)
{
    char name[PATH_MAX];
    UndeleteBufferName("/x", name);
    EXPECT_STREQ(name, "+x");
    // An empty name has no first character to replace, yet still yields the one-character name.
    UndeleteBufferName("", name);
    EXPECT_STREQ(name, "+");
}

TEST_F(FileBufferTest, LongNamesAreCutToWhatTheRecordHolds)
{
    const std::string longName(PATH_MAX + 20, 'n');
    const uint32_t id = MakeBuffer(SystemKind, longName.c_str());
    // The last byte of the record's PATH_MAX is kept for the terminating zero.
    EXPECT_EQ(std::string(CurrentBuffer.FileName).size(), size_t(PATH_MAX - 1));
    SwitchToBuffer(1);
    // The search has to allow for the cut as well: comparing the full name with the stored one
    // would miss and make a second buffer.
    EXPECT_EQ(OpenBuffer(SystemKind, longName.c_str()), id);
}

} // namespace

/*
 * Checks how file names, patterns, options and piped text become buffers in the ring. Most tests
 * write files into the fixture's scratch directory, call Open, OpenFileList or LoadCommandLine,
 * and then look at the shared state that loading leaves: CurrentBuffer, FileCount, LastFileNames,
 * the status text and the boxes kept in backend. Open reads the file that ends up current; a later
 * one gets its text only when FindBuffer has made it current and PrepareCurrentFile is called.
 * Another group calls ReadTextFile directly, into a buffer made with MakeBuffer or opened before,
 * to place chunk boundaries and pool room exactly. Tests that need a certain pool size call Start
 * first, which begins again with a fresh editor.
 */
#include "file_fixture.h"
#include "files/file_commands.h"
#include "files/line_splitter.h"
#include "files/loader.h"
#include "files/text_reader.h"
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "text_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using text_test::Lines;
using Lines_t = std::vector<std::string>;

namespace {

class Loader : public FileFixture {};

// The file names of the ring's files, in ring order from the current one.
Lines_t FileNames()
{
    Lines_t names;
    PoolAddr record = CurrentBufferRecord;
    // The condition comes last because the walk starts and ends at the same record: tested first,
    // it would stop before the first buffer. The loop relies on the `next` links leading back to
    // the current record.
    do {
        const FileBuffer& buffer = BufferAt(record);
        if (buffer.kind == FileKind)
            names.push_back(buffer.FileName);
        record = buffer.next;
    } while (record != CurrentBufferRecord);
    return names;
}

} // namespace

TEST_F(Loader, ReadsTheFirstFileAndDefersTheRest)
{
    // Mixed line ends: CR LF, then a bare LF, then none. All three lines must come out without
    // their line ends, and the buffer still counts as CR LF.
    WriteFile(dir / "a.txt", "abc\r\ndef\nghi");
    WriteFile(dir / "b.txt", "second\n");
    ASSERT_EQ(Open({"a.txt", "b.txt"}), 0);
    EXPECT_EQ(FileCount, 2);
    EXPECT_EQ(std::string(CurrentBuffer.FileName), dir / "a.txt");
    EXPECT_EQ(Lines(), (Lines_t{"abc", "def", "ghi"}));
    EXPECT_TRUE(CurrentBuffer.Loaded);
    EXPECT_FALSE(CurrentBuffer.Modified);
    EXPECT_TRUE(CurrentBuffer.CrLfLineEnds);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 1);
    EXPECT_EQ(std::string(LastFileNames), "a.txt b.txt");
    EXPECT_TRUE(backend.boxes.empty());

    ASSERT_NE(FindBuffer((dir / "b.txt").c_str()), 0u);
    // FindBuffer has made b.txt current, but so far it is only a name in the ring;
    // PrepareCurrentFile brings in its text.
    EXPECT_FALSE(CurrentBuffer.Loaded);
    EXPECT_EQ(PrepareCurrentFile(), 0);
    EXPECT_EQ(Lines(), (Lines_t{"second"}));
    EXPECT_FALSE(CurrentBuffer.CrLfLineEnds);
}

TEST_F(Loader, NamingAFileTwiceGivesOneBuffer)
{
    WriteFile(dir / "a.txt", "x\n");
    // Three spellings of one path: plain, with "./" and absolute. They must be compared as full
    // paths, or the ring would hold the same file more than once.
    ASSERT_EQ(Open({"a.txt", "./a.txt", dir / "a.txt"}), 0);
    EXPECT_EQ(FileCount, 1);
}

TEST_F(Loader, AnEmptyFileGivesOneEmptyLineUnchanged)
{
    WriteFile(dir / "empty", "");
    ASSERT_EQ(Open({"empty"}), 0);
    // A buffer has a line for the cursor even when the file has no bytes. That line is no change
    // to the file, and NewFile stays false because the file exists.
    EXPECT_EQ(Lines(), (Lines_t{""}));
    EXPECT_FALSE(CurrentBuffer.Modified);
    EXPECT_FALSE(CurrentBuffer.NewFile);
}

TEST_F(Loader, ANameThatDoesNotExistIsANewFile)
{
    ASSERT_EQ(Open({"fresh.txt"}), 0);
    EXPECT_TRUE(CurrentBuffer.NewFile);
    EXPECT_EQ(CurrentBuffer.FileAttributes, 0);
    EXPECT_EQ(Lines(), (Lines_t{""}));
    EXPECT_EQ(StatusText(), "Editing new file: " + dir / "fresh.txt");
    EXPECT_TRUE(KeepMessage);
    // The probe that proved the name can be made left nothing behind.
    EXPECT_EQ(ReadFile(dir / "fresh.txt"), "<missing>");
}

TEST_F(Loader, ALinkThatLeadsToNoFileYetIsANewFileWrittenThroughTheLink)
{
    // The directory exists but notes.txt does not, so both links dangle while the place they lead
    // to can still take a file.
    mkdir((dir / "real").c_str(), 0755);
    symlink("real/notes.txt", (dir / "link").c_str());
    // A chain of links ends at the file to make.
    symlink("link", (dir / "link2").c_str());
    for (const char* name : {"link", "link2"}) {
        // A fresh editor for each name, so that the buffer and status text of the first pass
        // cannot satisfy the checks of the second.
        Start(1 << 22);
        ASSERT_EQ(Open({name}), 0) << name;
        EXPECT_TRUE(backend.boxes.empty()) << name;
        EXPECT_TRUE(CurrentBuffer.NewFile) << name;
        EXPECT_EQ(StatusText(), "Editing new file: " + dir / name);
        EXPECT_EQ(ReadFile(dir / "real/notes.txt"), "<missing>");
    }
    // The buffer of the last pass, opened as link2, is still current, so this save has to pass
    // through both links to reach real/notes.txt.
    text_test::Type("made");
    ASSERT_EQ(SaveFile(), 1);
    EXPECT_EQ(ReadFile(dir / "real/notes.txt"), "made\n");
    struct stat info;
    // lstat looks at the link itself, where stat would follow it. A save that put a regular file
    // in the link's place would show here.
    ASSERT_EQ(lstat((dir / "link").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(lstat((dir / "link2").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    // A link into a directory that does not exist names nothing to make.
    symlink("nodir/notes.txt", (dir / "nowhere").c_str());
    Start(1 << 22);
    Open({"nowhere"});
    EXPECT_EQ(backend.boxes, (Lines_t{"Open error."}));
}

TEST_F(Loader, AReadOnlyFileSaysSo)
{
    WriteFile(dir / "locked", "x\n");
    // The mode changes only after the text is written, since an ordinary user could not open the
    // file for writing afterwards.
    chmod((dir / "locked").c_str(), 0444);
    ASSERT_EQ(Open({"locked"}), 0);
    EXPECT_EQ(CurrentBuffer.FileAttributes & ReadOnlyAttribute, ReadOnlyAttribute);
    EXPECT_EQ(StatusText(), "File is READONLY");
}

TEST_F(Loader, NamesThatCannotBeOpenedShowOpenErrorAndTheRestGoOn)
{
    mkfifo((dir / "pipe").c_str(), 0644);
    mkdir((dir / "sub").c_str(), 0755);
    WriteFile(dir / "last.txt", "ok\n");
    // A FIFO is never opened for reading, so nothing waits on a writer. The
    // directory's pick list is left with Esc: no file, and no error either.
    ASSERT_EQ(Open({"pipe", "sub", "nodir/x.txt", "*.none", "last.txt"}), 0);
    // One box each for the FIFO, the missing directory and the pattern without a match.
    EXPECT_EQ(backend.boxes, (Lines_t{"Open error.", "Open error.", "Open error."}));
    // The names that failed leave no buffer behind, so last.txt is alone in the ring, current and
    // read.
    EXPECT_EQ(FileNames(), (Lines_t{dir / "last.txt"}));
    EXPECT_EQ(Lines(), (Lines_t{"ok"}));
}

TEST_F(Loader, AFileInADirectoryThatCannotBeListedIsStillOpenedByName)
{
    mkdir((dir / "search-only").c_str(), 0755);
    WriteFile(dir / "search-only/notes", "text\n");
    // Mode 0311 lets the owner search the directory but not list it: opening a known name works,
    // reading the entries does not.
    chmod((dir / "search-only").c_str(), 0311);
    chmod(dir.path().c_str(), 0755);
    // Root can list a directory whatever its mode, so the modes above only count for an ordinary
    // user. Such a user also needs search permission on the scratch directory, which the line
    // before gives.
    OrdinaryUser user;
    ASSERT_EQ(Open({"search-only/notes"}), 0);
    EXPECT_FALSE(CurrentBuffer.NewFile);
    EXPECT_EQ(Lines(), (Lines_t{"text"}));
    EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(Loader, NothingOpenedGivesMinusOne)
{
    mkdir((dir / "sub").c_str(), 0755);
    // Leaving a directory's pick list and giving no names at all end in the same result.
    EXPECT_EQ(Open({"sub"}), LoadNothingOpened);
    EXPECT_EQ(Open({}), LoadNothingOpened);
    EXPECT_EQ(FileCount, 0);
}

TEST_F(Loader, APatternLoadsEveryMatchInNameOrder)
{
    // Each file holds its own name, so the text shows which one was read. b.c is written before
    // a.c, so the order of creation would give the wrong result. The hidden file and the directory
    // d.c also end in ".c" but must be left out.
    for (const char* name : {"b.c", "a.c", "c.h", ".hidden.c"})
        WriteFile(dir / name, name);
    mkdir((dir / "d.c").c_str(), 0755);
    ASSERT_EQ(Open({"*.c"}), 0);
    EXPECT_EQ(FileNames(), (Lines_t{dir / "a.c", dir / "b.c"}));
    EXPECT_EQ(Lines(), (Lines_t{"a.c"}));

    Settings.LoadAllMatchesCmdLine = 0;
    backend.boxes.clear();
    // The pick list instead, left with Esc.
    EXPECT_EQ(Open({"*.h"}), LoadNothingOpened);
    // c.h does match, so leaving its list is a choice and not an error.
    EXPECT_TRUE(backend.boxes.empty());
}

TEST_F(Loader, DefaultExtensionsAreTriedInOrder)
{
    WriteFile(dir / "main.h", "header\n");
    WriteFile(dir / "main.doc", "doc\n");
    // The counts include the terminating zero: 3 bytes for ".c", 5 for ".doc".
    std::memcpy(Settings.DefaultExtensions[0], ".c", 3);
    std::memcpy(Settings.DefaultExtensions[1], ".doc", 5);
    std::memcpy(Settings.DefaultExtensions[2], ".h", 3);
    // There is no main.c, so the second extension is the first to find a file; main.h exists too
    // but comes later in the settings.
    ASSERT_EQ(Open({"main"}), 0);
    EXPECT_EQ(std::string(CurrentBuffer.FileName), dir / "main.doc");
}

TEST_F(Loader, OptionsGoToALineAndReadTheScrapMacro)
{
    std::string text;
    for (int i = 1; i <= 50; ++i)
        text += "line " + std::to_string(i) + "\n";
    WriteFile(dir / "long.txt", text);
    WriteFile(dir / "scrap", std::string(600, 'm'));
    ASSERT_EQ(Open({"-N20", "-Escrap", "long.txt"}), 0);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 20);
    // The 600 bytes of the scrap file are enough to fill the image, and the length stops at its
    // size.
    EXPECT_EQ(ScrapMacroImageLength, ScrapMacroImageSize);
    EXPECT_EQ(std::string(LastFileNames), "long.txt");

    // The number does not fit in 32 bits; the cursor must end on the last line, 50, and not on a
    // wrapped number.
    Open({"-N99999999999", "long.txt"});
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 50);
}

TEST_F(Loader, TheCommandLineTakesEachNameWholeBesideItsOptions)
{
    WriteFile(dir / "my notes.txt", "1\n2\n3\n4\n5\n");
    WriteFile(dir / "-q", "q\n");
    LoadCommandLine({});
    EXPECT_EQ(FileCount, 0);
    // "-q" came after "--": a name. -L names a macro file, here one that is missing.
    LoadCommandLine(
        {{"-N3", true}, {"-Lmissing.mac", true}, {"my notes.txt", false}, {"-q", false}});
    // The flag beside each text decides what is an option, not its leading dash, and the blank in
    // "my notes.txt" does not split the name.
    EXPECT_EQ(FileNames(), (Lines_t{dir / "my notes.txt", dir / "-q"}));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3);
    EXPECT_EQ(std::string(LastFileNames), "my notes.txt -q");
    // The one box is for the missing macro file, which does not stop the names after it. Only the
    // first 11 characters, the length of "Open error.", are compared.
    ASSERT_EQ(backend.boxes.size(), 1u);
    EXPECT_EQ(backend.boxes[0].substr(0, 11), "Open error.");
}

TEST_F(Loader, ThePromptSplitsAtBlanksAndKnowsItsOptions)
{
    WriteFile(dir / "a.txt", "1\n2\n3\n");
    WriteFile(dir / "-q", "q\n");
    // Blanks at both ends and a tab between names must not give empty names. The small -n works as
    // -N does, while -q is no known option and so is opened as a file.
    char answer[] = "  -n3 a.txt\t-q ";
    ASSERT_EQ(OpenFileList(answer), 0);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3);
    EXPECT_EQ(FileCount, 2);
    // OpenFileList does not record the names itself.
    EXPECT_EQ(std::string(LastFileNames), "");
}

TEST_F(Loader, AFileGoneBeforeItsTurnIsQuit)
{
    WriteFile(dir / "a.txt", "a\n");
    WriteFile(dir / "b.txt", "b\n");
    ASSERT_EQ(Open({"a.txt", "b.txt"}), 0);
    // Open has only put b.txt in the ring, so the loss shows when its text is wanted.
    // PrepareCurrentFile then takes the buffer out of the ring, and a.txt is current again.
    unlink((dir / "b.txt").c_str());
    ASSERT_NE(FindBuffer((dir / "b.txt").c_str()), 0u);
    EXPECT_EQ(PrepareCurrentFile(), LoadCannotOpen);
    EXPECT_EQ(backend.boxes, (Lines_t{"Open error."}));
    EXPECT_EQ(FileNames(), (Lines_t{dir / "a.txt"}));
}

TEST_F(Loader, LongLinesAreSplitWithOneBox)
{
    // 1300 is 512 + 512 + 276 and 513 is 512 + 1. Two lines are split, but the user is told once.
    WriteFile(dir / "wide", std::string(1300, 'z') + "\n" + std::string(513, 'y'));
    ASSERT_EQ(Open({"wide"}), 0);
    EXPECT_EQ(Lines(), (Lines_t{std::string(512, 'z'), std::string(512, 'z'), std::string(276, 'z'),
                                std::string(512, 'y'), "y"}));
    EXPECT_EQ(backend.boxes, (Lines_t{"Long lines split"}));
}

TEST_F(Loader, ACrLfPairAcrossTwoChunksIsOneLineEnd)
{
    ASSERT_NE(MakeBuffer(FileKind, (dir / "chunks").c_str()), 0u);
    CurrentBuffer.Loaded = 1;
    // The chunk the reader will take, worked out as it does.
    const size_t chunk = ReadChunkParagraphs(PoolTotalFree(), PoolLargestFree()) * 16;
    const std::string last = "yyyyyyyyy\r"; // its CR is the chunk's last byte
    const size_t body = chunk - last.size();
    // The filling is made of two-byte lines, so an odd length needs one lone LF first to land
    // exactly. With a chunk of 4096 bytes, the 10 bytes of `last` leave 4086, which is 2043 lines
    // and no lone LF.
    std::string bytes = body % 2 ? "\n" : "";
    while (bytes.size() < body)
        bytes += "x\n";
    bytes += last + "\nz";
    ASSERT_EQ(bytes[chunk - 1], '\r');
    ASSERT_EQ(bytes[chunk], '\n');
    WriteFile(dir / "chunks", bytes);
    EXPECT_EQ(ReadTextFile((dir / "chunks").c_str()), 0);
    const Lines_t lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    // If the CR at the end of the chunk and the LF at the start of the next were taken as two line
    // ends, an empty line would stand here.
    EXPECT_EQ(lines[lines.size() - 2], "yyyyyyyyy");
    EXPECT_EQ(lines.back(), "z");
    // A single CR LF among so many LF lines does not make the file a CR LF one.
    EXPECT_EQ(LastReadLineEnds, LfLineEnds);
}

TEST_F(Loader, TheChunkLeavesNoHoleAmongTheLinesRead)
{
    ASSERT_NE(MakeBuffer(FileKind, (dir / "lines").c_str()), 0u);
    CurrentBuffer.Loaded = 1;
    // One chunk of lines that take more room in the pool than in the file,
    // but less than three chunks: the chunk, kept above them, leaves the
    // free memory in one piece when it is given back.
    const size_t chunk = ReadChunkParagraphs(PoolTotalFree(), PoolLargestFree()) * 16;
    const std::string line = std::string(40, 'l') + "\n";
    std::string bytes;
    while (bytes.size() + line.size() < chunk)
        bytes += line;
    WriteFile(dir / "lines", bytes);
    const size_t freeBlocks = PoolFreeBlockCount();
    ASSERT_EQ(ReadTextFile((dir / "lines").c_str()), 0);
    // Each line has 41 bytes with its LF, so the division is exact; the last LF does not start
    // another line.
    EXPECT_EQ(CurrentBuffer.lineCount, int32_t(bytes.size() / line.size()));
    // The same number of free pieces as before the read: the returned chunk has joined the free
    // memory beside it.
    EXPECT_EQ(PoolFreeBlockCount(), freeBlocks);
}

TEST_F(Loader, TheProgressCountsTheLinesOfTheFileRead)
{
    WriteFile(dir / "host", "1\n2\n3\n4\n5\n");
    ASSERT_EQ(Open({"host"}), 0);
    // Two chunks of two-byte lines: the second chunk's message counts the
    // lines of the first, not the lines the buffer held before.
    const size_t chunk = ReadChunkParagraphs(PoolTotalFree(), PoolLargestFree()) * 16;
    std::string bytes;
    while (bytes.size() < chunk + chunk / 2)
        bytes += "x\n";
    WriteFile(dir / "inserted", bytes);
    ASSERT_EQ(ReadTextFile((dir / "inserted").c_str()), 0);
    // Lines of two bytes make chunk / 2 lines in the first chunk: 2048 for a chunk of 4096.
    // Counting the host's five lines as well would give 2053.
    EXPECT_EQ(StatusText(), std::to_string(chunk / 2) + " lines read...");
}

// What lies below the line the file goes in after moves down by every line
// read, whichever chunk brought it: another window's view and a block.
TEST_F(Loader, LinesReadMoveTheOtherWindowAndTheBlockBelowThem)
{
    WriteFile(dir / "four", "1\n2\n3\n4\n");
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "a line of text that fills a few chunks\n"; // 117,000 bytes
    WriteFile(dir / "many", text);
    ASSERT_EQ(Open({"four"}), 0);
    // The first window ends at row 12 to leave rows 13 to 24 for the second one on the same
    // buffer.
    WindowWork.bottom = 12;
    LayoutWindow();
    ASSERT_TRUE(CreateWindow(1, 13, WindowWork.right, 24));
    MoveToLine(3);
    SwitchWindow(0);
    BlockBufferId = CurrentBuffer.id;
    BlockKind = LineBlock;
    BlockBeginLine = 1;
    BlockEndLine = 2;

    ASSERT_EQ(ReadTextFile((dir / "many").c_str()), 0);
    EXPECT_EQ(CurrentBuffer.lineCount, 3004);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3001);
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_EQ(BlockBeginLine, 1);
    EXPECT_EQ(BlockEndLine, 3002);
    SwitchWindow(1);
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 3003);
    EXPECT_EQ(Lines()[3002], "3");
}

TEST_F(Loader, WithoutMemoryTheFileIsPartlyLoadedAndKeptFromSaving)
{
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "a line of text that takes some room in the pool\n";
    WriteFile(dir / "big", text);
    // The text is 2000 lines of 48 bytes, 96,000 in all, against 98,304 here. The pool also holds
    // what belongs to each line besides its text, so the lines cannot all fit.
    Start(96 * 1024);
    ASSERT_EQ(Open({"big"}), LoadOutOfMemory);
    EXPECT_TRUE(CurrentBuffer.PartialLoad);
    EXPECT_GT(CurrentBuffer.lineCount, 0);
    EXPECT_LT(CurrentBuffer.lineCount, 2000);
    ASSERT_FALSE(backend.boxes.empty());
    EXPECT_EQ(backend.boxes.back(), "Entire file NOT loaded");
}

TEST_F(Loader, APoolTooLowForAChunkReadsNothing)
{
    WriteFile(dir / "some", "a\nb\n");
    // The buffer is made while the pool still has room; after FillPool there would be none for it.
    ASSERT_NE(MakeBuffer(FileKind, (dir / "some").c_str()), 0u);
    CurrentBuffer.Loaded = 1;
    auto taken = text_test::FillPool();
    // 2048 bytes free: a quarter of it is a chunk of 512 bytes, too small.
    PoolFree(taken.front().first, taken.front().second);
    // Takes back all but 2048 bytes of the block just freed, which leaves one small hole. The pool
    // counts in paragraphs of 16 bytes, so 2048 bytes show as 128.
    ASSERT_NE(PoolAlloc(taken.front().second - 2048), NullAddr);
    ASSERT_EQ(PoolTotalFree(), 128u);
    EXPECT_EQ(ReadTextFile((dir / "some").c_str()), LoadOutOfMemory);
    EXPECT_EQ(CurrentBuffer.lineCount, 0);
    EXPECT_EQ(backend.boxes, (Lines_t{"Entire file NOT loaded"}));
}

TEST_F(Loader, ALineThatCannotBeStoredSaysOutOfMemoryFirst)
{
    // Short lines take far more room as lines than in the file: the lines
    // of one chunk fill the pool.
    std::string text;
    for (int i = 0; i < 50000; ++i)
        text += "x\n";
    WriteFile(dir / "short", text);
    Start(96 * 1024);
    ASSERT_EQ(Open({"short"}), LoadOutOfMemory);
    EXPECT_TRUE(CurrentBuffer.PartialLoad);
    EXPECT_EQ(backend.boxes, (Lines_t{"Out of memory", "Entire file NOT loaded"}));
    // Each line that was kept is whole: the one that found no room leaves no empty or half-made
    // line behind.
    EXPECT_EQ(Lines(), Lines_t(size_t(CurrentBuffer.lineCount), "x"));
}

TEST_F(Loader, AReadErrorKeepsTheFileFromBeingSavedOverTheWholeOne)
{
    // Reading the process's own memory from address 0 fails with EIO: a
    // regular file whose read breaks off.
    struct stat info;
    if (stat("/proc/self/mem", &info) != 0 || !S_ISREG(info.st_mode))
        GTEST_SKIP() << "no /proc/self/mem";
    // The system's error number comes back as it is, not as one of the Load results.
    EXPECT_EQ(Open({"/proc/self/mem"}), EIO);
    EXPECT_EQ(backend.boxes, (Lines_t{"Read error."}));
    EXPECT_TRUE(CurrentBuffer.PartialLoad);
}

TEST_F(Loader, StandardInputIsAChangedBufferWithoutANameInItsPlace)
{
    WriteFile(dir / "b.txt", "b\n");
    const std::string piped = "one\r\ntwo\r\n" + std::string(600, 'x') + "\r\nlast";
    // The third field marks piped input: the first field is then the text itself, not a name. -N2
    // applies to it because it is the buffer that ends up current.
    LoadCommandLine({{piped, false, true}, {"-N2", true}, {"b.txt", false}});
    EXPECT_EQ(FileNames(), (Lines_t{"", dir / "b.txt"}));
    // The line of 600 is cut into 512 + 88, so four lines become five. The last has no line end
    // and is still kept.
    EXPECT_EQ(Lines(),
              (Lines_t{"one", "two", std::string(512, 'x'), std::string(88, 'x'), "last"}));
    EXPECT_EQ(CurrentBuffer.currentLineNumber, 2);
    EXPECT_TRUE(CurrentBuffer.Loaded);
    // No file holds this text, so it counts as changed from the start.
    EXPECT_TRUE(CurrentBuffer.Modified);
    EXPECT_TRUE(CurrentBuffer.CrLfLineEnds);
    EXPECT_FALSE(CurrentBuffer.PartialLoad);
    EXPECT_EQ(std::string(LastFileNames), "b.txt");
    EXPECT_EQ(backend.boxes, (Lines_t{"Long lines split"}));
}

TEST_F(Loader, StandardInputAfterAFileWaitsReadAndEmptyIsUnchanged)
{
    WriteFile(dir / "a.txt", "a\n");
    LoadCommandLine({{"a.txt", false}, {"", false, true}});
    EXPECT_EQ(std::string(CurrentBuffer.FileName), dir / "a.txt");
    // Piped text has an empty name, and that is how it is found. Unlike a file named second, it is
    // already loaded, so PrepareCurrentFile has nothing to read and succeeds.
    ASSERT_NE(FindBuffer(""), 0u);
    EXPECT_TRUE(CurrentBuffer.Loaded);
    EXPECT_EQ(PrepareCurrentFile(), 0);
    EXPECT_EQ(Lines(), (Lines_t{""}));
    EXPECT_FALSE(CurrentBuffer.Modified);
    EXPECT_FALSE(CurrentBuffer.CrLfLineEnds);
}

TEST_F(Loader, StandardInputBeyondTheMemoryIsKeptFromSaving)
{
    std::string piped;
    for (int i = 0; i < 2000; ++i)
        piped += "a line of text that takes some room in the pool\n";
    // The same 96,000 bytes and the same pool as for the file that is partly loaded; the lines
    // that fit stay in the buffer.
    Start(96 * 1024);
    LoadCommandLine({{piped, false, true}});
    EXPECT_EQ(std::string(CurrentBuffer.FileName), "");
    EXPECT_TRUE(CurrentBuffer.PartialLoad);
    EXPECT_GT(CurrentBuffer.lineCount, 0);
    EXPECT_LT(CurrentBuffer.lineCount, 2000);
    // As for a file whose line cannot be stored.
    EXPECT_EQ(backend.boxes, (Lines_t{"Out of memory", "Entire file NOT loaded"}));
}

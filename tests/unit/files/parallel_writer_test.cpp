// The parallel write against the sequential one: the same file saved both
// ways must give the same bytes, with every line end, mark and failure.
#include "file_fixture.h"
#include "file_size_limit.h"
#include "files/file_commands.h"
#include "files/file_writer.h"
#include "files/parallel_writer.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_node.h"
#include "text_test_support.h"

#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using Lines_t = std::vector<std::string>;

namespace {

const ParallelWriteLimits Sequential{UINT64_MAX, 1, 1 << 16};
// Many small pieces, so that their edges fall everywhere in lines and their
// ends.
const ParallelWriteLimits Parallel{1, 7, 997};

struct Saved {
    int result = 0;
    std::string bytes;
    Lines_t boxes;
};

class ParallelWriter : public FileFixture {
  protected:
    void TearDown() override
    {
        SetParallelWriteLimits(DefaultParallelWriteLimits());
        FileFixture::TearDown();
    }

    // `bytes` read as `encoding`, line 1 changed, saved with the limits.
    Saved Save(const ParallelWriteLimits& limits, const std::string& bytes, uint8_t encoding,
               bool eofMark)
    {
        Start(1 << 23);
        Settings.Encoding = encoding;
        Settings.WriteEofMark = eofMark;
        SetParallelWriteLimits(limits);
        WriteFile(dir / "file", bytes);
        EXPECT_EQ(Open({"file"}), 0);
        MoveToLine(1);
        CurrentBuffer.cursorCol = 1;
        text_test::Type("edited ");
        Saved saved;
        saved.result = SaveFile();
        saved.bytes = ReadFile(dir / "file");
        saved.boxes = backend.boxes;
        return saved;
    }

    void ExpectSameSave(const std::string& bytes, uint8_t encoding, bool eofMark)
    {
        const Saved sequential = Save(Sequential, bytes, encoding, eofMark);
        const Saved parallel = Save(Parallel, bytes, encoding, eofMark);
        EXPECT_EQ(parallel.result, sequential.result);
        EXPECT_EQ(parallel.bytes, sequential.bytes);
        EXPECT_EQ(parallel.boxes, sequential.boxes);
    }
};

// Lines of every length up to the longest a line holds under utf8.
std::string MixedText(uint32_t seed, size_t bytes, const char* lineEnd)
{
    static const int lengths[] = {0, 1, 7, 60, 511, 512, 2040};
    std::string text;
    while (text.size() < bytes) {
        seed = seed * 1103515245 + 12345;
        const int length = lengths[(seed >> 8) % (sizeof lengths / sizeof lengths[0])];
        text += std::string(size_t(length), char('a' + (seed >> 20) % 26)) + lineEnd;
    }
    return text;
}

} // namespace

TEST_F(ParallelWriter, WritesTheBytesTheSequentialWriteWrites)
{
    const std::string mark = "\xEF\xBB\xBF";
    for (const char* lineEnd : {"\n", "\r\n"}) {
        for (bool eofMark : {false, true}) {
            SCOPED_TRACE(std::string(lineEnd == std::string("\n") ? "LF" : "CR LF") +
                         (eofMark ? ", end mark" : ""));
            ExpectSameSave(MixedText(1, 60000, lineEnd), EncodingCp437, eofMark);
            ExpectSameSave(mark + MixedText(2, 60000, lineEnd), EncodingUtf8, eofMark);
            ExpectSameSave(MixedText(3, 200000, lineEnd), EncodingUtf8, eofMark);
        }
    }
}

// The walk cuts the text at the walk's start and at every multiple of the
// piece size after it, each cut where that byte lies in a line or its end.
TEST_F(ParallelWriter, CutsPiecesAtEveryMultipleOfTheirSize)
{
    SetParallelWriteLimits({UINT64_MAX, 7, 997});
    Lines_t lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back(std::string(size_t(i % 90), 'p'));
    text_test::MakeFile("/t/cut.txt", lines);
    // Where each line begins in the file: after a byte-order mark, with
    // CR LF ends, so that some cuts fall between the two.
    const uint64_t start = 3;
    std::map<PoolAddr, uint64_t> lineOffsets;
    uint64_t end = start;
    PoolAddr node = CurrentBuffer.currentNode;
    for (const std::string& line : lines) {
        lineOffsets[node] = end;
        end += line.size() + 2;
        node = Node(node)->next;
    }
    LineWalk walk;
    StartLineWalk(CurrentBuffer.currentNode, int32_t(lines.size()), 2, start, walk);
    EXPECT_FALSE(WalkToParallelLimit(walk));
    EXPECT_EQ(walk.linesLeft, 0);
    EXPECT_EQ(start + walk.bytes, end);
    ASSERT_EQ(walk.pieces.size(), size_t(end - 1) / 997 + 1);
    int inLineEnds = 0;
    for (size_t i = 0; i < walk.pieces.size(); ++i) {
        const PieceStart& piece = walk.pieces[i];
        ASSERT_EQ(lineOffsets.count(piece.node), 1u) << i;
        EXPECT_EQ(lineOffsets[piece.node] + piece.skip, i == 0 ? start : i * 997) << i;
        inLineEnds += piece.skip >= uint32_t(NodeLength(piece.node)) && piece.skip > 0;
    }
    EXPECT_GT(inLineEnds, 0);
}

// A write beyond the file-size limit fails in some part: the disk is full,
// and the file keeps its old text.
TEST_F(ParallelWriter, AFullDiskInAnyPartLeavesTheOldText)
{
    const std::string old = MixedText(4, 60000, "\n");
    for (rlim_t limit : {rlim_t(100), rlim_t(30000), rlim_t(59000)}) {
        SCOPED_TRACE(limit);
        Start(1 << 23);
        SetParallelWriteLimits(Parallel);
        WriteFile(dir / "file", old);
        ASSERT_EQ(Open({"file"}), 0);
        backend.boxes.clear();
        text_test::Type("edited ");
        const int saved = UnderFileSizeLimit(limit, [] { return SaveFile(); });
        EXPECT_EQ(saved, 0);
        EXPECT_EQ(backend.boxes, (Lines_t{"Disk full."}));
        EXPECT_EQ(ReadFile(dir / "file"), old);
    }
}

// A file with another link is written in place: its position after the
// parts is where the old text is cut, so no byte of a longer old text stays.
TEST_F(ParallelWriter, AFileWrittenInPlaceIsCutAfterItsNewText)
{
    const std::string longer = MixedText(5, 90000, "\n");
    Saved results[2];
    for (int k = 0; k < 2; ++k) {
        Start(1 << 23);
        SetParallelWriteLimits(k == 0 ? Sequential : Parallel);
        WriteFile(dir / "file", longer);
        unlink((dir / "other").c_str());
        ASSERT_EQ(link((dir / "file").c_str(), (dir / "other").c_str()), 0);
        ASSERT_EQ(Open({"file"}), 0);
        // The last third goes: the new text is shorter than the old.
        MoveToLine(CurrentBuffer.lineCount * 2 / 3);
        while (CurrentBuffer.lineCount > CurrentBuffer.currentLineNumber)
            DeleteCurrentLine();
        results[k].result = SaveFile();
        results[k].bytes = ReadFile(dir / "other");
        results[k].boxes = backend.boxes;
    }
    EXPECT_EQ(results[1].result, 1);
    EXPECT_LT(results[1].bytes.size(), longer.size());
    EXPECT_EQ(results[1].bytes, results[0].bytes);
    EXPECT_EQ(results[1].boxes, results[0].boxes);
}

// Appended to a file, the text goes after its old bytes, however it is
// written.
TEST_F(ParallelWriter, AppendsAfterTheOldBytes)
{
    const std::string old = MixedText(6, 5000, "\n");
    // Lines that are read as they stand.
    std::string text;
    for (int i = 0; text.size() < 60000; ++i)
        text += std::string(size_t(i % 300), char('a' + i % 26)) + "\n";
    for (const ParallelWriteLimits& limits : {Sequential, Parallel}) {
        SCOPED_TRACE(limits.workers);
        Start(1 << 23);
        SetParallelWriteLimits(limits);
        WriteFile(dir / "text", text);
        WriteFile(dir / "file", old);
        ASSERT_EQ(Open({"text"}), 0);
        EXPECT_TRUE(WriteLines((dir / "file").c_str(), true, false));
        EXPECT_EQ(ReadFile(dir / "file"), old + text);
    }
}

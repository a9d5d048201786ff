// The parallel read against the chunked one: for each file, both read it into
// a fresh editor, and everything the read leaves must be the same, down to
// the pool block of every line.
#include "file_fixture.h"
#include "files/line_splitter.h"
#include "files/parallel_reader.h"
#include "files/text_reader.h"
#include "platform/dos_files.h"
#include "text/block_marks.h"
#include "text/current_line.h"
#include "text/line_list.h"
#include "text/line_pool.h"
#include "text_test_support.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Lines_t = std::vector<std::string>;

namespace {

// Everything a read leaves behind that anyone could see.
struct ReadOutcome {
    int result = 0;
    Lines_t lines;
    std::vector<PoolAddr> nodes;
    size_t totalFree = 0;
    size_t largestFree = 0;
    size_t freeBlocks = 0;
    std::string status;
    Lines_t boxes;
    int8_t lineEnds = 0;
    bool byteOrderMark = false;
    int32_t currentLine = 0;
    bool modified = false;
    int32_t blockEnd = 0;
};

bool operator==(const ReadOutcome& a, const ReadOutcome& b)
{
    return a.result == b.result && a.lines == b.lines && a.nodes == b.nodes &&
           a.totalFree == b.totalFree && a.largestFree == b.largestFree &&
           a.freeBlocks == b.freeBlocks && a.status == b.status && a.boxes == b.boxes &&
           a.lineEnds == b.lineEnds && a.byteOrderMark == b.byteOrderMark &&
           a.currentLine == b.currentLine && a.modified == b.modified && a.blockEnd == b.blockEnd;
}

std::ostream& operator<<(std::ostream& out, const ReadOutcome& o)
{
    out << "result " << o.result << ", " << o.lines.size() << " lines, free " << o.totalFree << "/"
        << o.largestFree << " in " << o.freeBlocks << ", status '" << o.status << "', boxes "
        << o.boxes.size() << ", line ends " << int(o.lineEnds) << ", mark " << o.byteOrderMark
        << ", line " << o.currentLine << ", first node " << (o.nodes.empty() ? 0 : o.nodes.front());
    return out;
}

// Where the file goes: into an empty buffer, after the second of three
// lines with a block below it, or on the line after the end of two lines.
enum class Into { Empty, Middle, AfterEnd };
// Which read takes a file when the parallel one may.
enum class Reader { Parallel, Chunked };

const ParallelReadLimits Chunked{UINT64_MAX, 1, 1, 1024};
// Many small segments and pieces, so that every boundary falls somewhere.
const ParallelReadLimits Parallel{1, 700, 9, 1024};

class ParallelReader : public FileFixture {
  protected:
    uint8_t encoding = EncodingCp437;

    void TearDown() override
    {
        SetParallelReadLimits(DefaultParallelReadLimits());
        FileFixture::TearDown();
    }

    // A fresh editor with the host file open and `bytes` in the file to read.
    void Prepare(const ParallelReadLimits& limits, const std::string& bytes, Into into)
    {
        Start(1 << 22);
        // A file being edited records its changes for undo, and the lines
        // read into it go there one by one, through the chunked read.
        Settings.UndoLevels = 0;
        Settings.Encoding = encoding;
        SetParallelReadLimits(limits);
        WriteFile(dir / "file", bytes);
        text_test::MakeFile((dir / "host").c_str(),
                            into == Into::Empty ? Lines_t{} : Lines_t{"a", "b", "c"});
        if (into == Into::Middle) {
            MoveToLine(2);
            BlockBufferId = CurrentBuffer.id;
            BlockKind = LineBlock;
            BlockBeginLine = BlockEndLine = 3;
        } else if (into == Into::AfterEnd) {
            MoveToLine(3);
            DeleteCurrentLine();
            CurrentBuffer.currentLineNumber = CurrentBuffer.lineCount + 1;
            CurrentBuffer.currentNode = NullAddr;
            LoadLine();
            CurrentLine.text[0] = 'z';
            CurrentLine.length = 1;
            LineDirty = true;
        }
    }

    ReadOutcome Read(const ParallelReadLimits& limits, const std::string& bytes, Into into)
    {
        Prepare(limits, bytes, into);
        ReadOutcome outcome;
        outcome.result = ReadTextFile((dir / "file").c_str());
        outcome.lines = text_test::Lines();
        for (PoolAddr node = Node(CurrentBuffer.endMarker)->next; node != CurrentBuffer.endMarker;
             node = Node(node)->next)
            outcome.nodes.push_back(node);
        outcome.totalFree = PoolTotalFree();
        outcome.largestFree = PoolLargestFree();
        outcome.freeBlocks = PoolFreeBlockCount();
        outcome.status = StatusText();
        outcome.boxes = backend.boxes;
        outcome.lineEnds = LastReadLineEnds;
        outcome.byteOrderMark = LastReadByteOrderMark;
        outcome.currentLine = CurrentBuffer.currentLineNumber;
        outcome.modified = CurrentBuffer.Modified;
        outcome.blockEnd = BlockEndLine;
        return outcome;
    }

    // Whether the parallel read takes the file, or leaves it to the chunked
    // read.
    bool TakenInParallel(const std::string& bytes, Into into)
    {
        Prepare(Parallel, bytes, into);
        int handle = -1;
        if (DosOpen((dir / "file").c_str(), 'r', handle) != 0)
            return false;
        ReadSummary summary;
        const bool taken = ReadInParallel(handle, summary);
        DosClose(handle);
        return taken;
    }

    void ExpectSameRead(const std::string& bytes, Into into = Into::Empty,
                        Reader reader = Reader::Parallel)
    {
        EXPECT_EQ(TakenInParallel(bytes, into), reader == Reader::Parallel);
        const ReadOutcome chunked = Read(Chunked, bytes, into);
        const ReadOutcome parallel = Read(Parallel, bytes, into);
        EXPECT_EQ(parallel, chunked);
    }
};

// Lines of every length around the 512-byte limit, with LF, CR LF or a lone
// CR, in an order fixed by the seed.
std::string MixedText(uint32_t seed, size_t bytes)
{
    static const int lengths[] = {0, 1, 7, 60, 510, 511, 512, 513, 514, 1023, 1024, 1025, 1600};
    std::string text;
    while (text.size() < bytes) {
        seed = seed * 1103515245 + 12345;
        const int length = lengths[(seed >> 8) % (sizeof lengths / sizeof lengths[0])];
        text += std::string(size_t(length), char('a' + (seed >> 20) % 26));
        switch ((seed >> 16) % 4) {
        case 0:
            text += "\r\n";
            break;
        case 1:
            text += "\r";
            break;
        default:
            text += "\n";
            break;
        }
    }
    return text;
}

// UTF-8 lines around the limits of a line under utf8 (512 columns, 2048
// bytes): characters of one to four bytes, wide ones, ones with several
// marks, and bad bytes, alone and where a sequence is cut short by a line
// end; in an order fixed by the seed.
std::string MixedUtf8Text(uint32_t seed, size_t bytes)
{
    static const char* const characters[] = {"a",
                                             "\t",
                                             "\xC3\xA9",
                                             "\xE2\x82\xAC",
                                             "\xF0\x9F\x98\x80",
                                             "\xE6\xBC\xA2",
                                             "e\xCC\x81",
                                             "a\xCC\x81\xCC\x82\xCC\x83\xCC\x84\xCC\x85",
                                             "\x80",
                                             "\xFF",
                                             "\xE2\x82",
                                             "\xF0\x9F\x98",
                                             "\r"};
    static const int counts[] = {0, 1, 200, 255, 256, 257, 511, 512, 513, 700, 1100};
    std::string text;
    while (text.size() < bytes) {
        seed = seed * 1103515245 + 12345;
        const int count = counts[(seed >> 8) % (sizeof counts / sizeof counts[0])];
        const int kinds = 1 + int((seed >> 12) % 3);
        for (int i = 0; i < count; ++i)
            text += characters[((seed >> 16) + uint32_t(i % kinds) * 5) %
                               (sizeof characters / sizeof characters[0])];
        text += (seed >> 24) % 3 == 0 ? "\r\n" : "\n";
    }
    return text;
}

const std::string ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TEST_F(ParallelReader, ReadsEveryEndOfAFileAsTheChunkedReadDoes)
{
    const std::string body = MixedText(7, 5000);
    const std::string ends[] = {"",
                                "tail",
                                "tail\x1A",
                                "\x1A",
                                "ab\x1A\x1A",
                                "\r",
                                "tail\r",
                                std::string(513, 't'),
                                std::string(1100, 't') + "\x1A"};
    for (const std::string& end : ends) {
        SCOPED_TRACE("file end of " + std::to_string(end.size()) + " bytes");
        ExpectSameRead(body + "\n" + end);
    }
}

TEST_F(ParallelReader, ReadsLongAndShortLinesAcrossEverySegmentAndPiece)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSameRead(MixedText(seed, 20000));
    }
}

// Files of several chunks, where the last "lines read..." count depends on
// where each chunk left its carry; long lines put the carries everywhere.
TEST_F(ParallelReader, CountsTheLinesReadBeforeTheLastChunk)
{
    for (uint32_t seed : {5u, 6u, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSameRead(MixedText(seed, 5 * MaxReadChunkBytes + 1000));
    }
    std::string lines;
    while (lines.size() < 3 * MaxReadChunkBytes)
        lines += "a line of forty-three characters and an LF\n";
    ExpectSameRead(lines);
    ExpectSameRead(lines.substr(0, 2 * MaxReadChunkBytes));
}

TEST_F(ParallelReader, ReadsIntoTheMiddleOfAFileAndAfterItsEnd)
{
    const std::string text = MixedText(9, 3 * MaxReadChunkBytes);
    ExpectSameRead(text, Into::Middle);
    ExpectSameRead(text, Into::AfterEnd);
}

// Lines so short that a chunk's lines outgrow the room below the chunk: the
// chunked read then lays them out its own way, and the parallel read leaves
// such a file to it.
TEST_F(ParallelReader, LeavesDenseShortLinesToTheChunkedRead)
{
    std::string text;
    while (text.size() < 2 * MaxReadChunkBytes)
        text += "x\n\n";
    ExpectSameRead(text, Into::Empty, Reader::Chunked);
}

TEST_F(ParallelReader, ReadsUtf8LinesAsTheChunkedReadCutsThem)
{
    encoding = EncodingUtf8;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSameRead(MixedUtf8Text(seed, 30000));
    }
}

// Several chunks of long UTF-8 lines: where a chunk leaves its carry
// depends on where the split cuts a line between its characters.
TEST_F(ParallelReader, CountsTheUtf8LinesReadBeforeTheLastChunk)
{
    encoding = EncodingUtf8;
    for (uint32_t seed : {7u, 8u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ExpectSameRead(MixedUtf8Text(seed, 5 * MaxReadChunkBytes + 1000));
    }
    std::string wide;
    for (size_t i = 0; i < MaxReadChunkBytes; ++i)
        wide += "\xE6\xBC\xA2";
    ExpectSameRead(wide + "\n" + wide);
}

// Each segment starts after an LF: bad bytes and sequences cut short on
// both sides of the line ends where the segments begin.
TEST_F(ParallelReader, ReadsBadBytesAtEverySegmentStart)
{
    encoding = EncodingUtf8;
    const std::string around[] = {"\xE2\x82", "\xAC", "\x80\x80", "\xF0", "\xC3\r", "\xCC\x81"};
    std::string text;
    for (int line = 0; text.size() < 20000; ++line)
        text += around[size_t(line) % 6] + std::string(size_t(line % 97), 'x') +
                around[size_t(line + 1) % 6] + "\n";
    ExpectSameRead(text);
}

TEST_F(ParallelReader, KeepsAByteOrderMarkOffTheTextAsTheChunkedReadDoes)
{
    encoding = EncodingUtf8;
    const std::string texts[] = {MixedUtf8Text(11, 20000), MixedUtf8Text(12, 3 * MaxReadChunkBytes),
                                 std::string(3000, 'y') + "\n" + MixedUtf8Text(13, 8000),
                                 std::string(2 * MaxReadChunkBytes, 'y'), "\n"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("text of " + std::to_string(text.size()) + " bytes");
        ExpectSameRead(ByteOrderMark + text);
        ExpectSameRead(ByteOrderMark + text, Into::Middle);
    }
    // A mark and no text is no work for the processors.
    ExpectSameRead(ByteOrderMark, Into::Empty, Reader::Chunked);
    // Under cp437 the mark is text.
    encoding = EncodingCp437;
    ExpectSameRead(ByteOrderMark + MixedText(14, 20000));
}

// Without the encoding's cut a line of many-byte characters would be cut
// elsewhere: the parallel read must have cut it by its columns.
TEST_F(ParallelReader, CutsALongUtf8LineByItsColumns)
{
    encoding = EncodingUtf8;
    std::string line;
    for (int i = 0; i < 600; ++i)
        line += "\xC3\xA9";
    const std::string text = MixedUtf8Text(15, 10000) + line + "\n" + MixedUtf8Text(16, 10000);
    EXPECT_TRUE(TakenInParallel(text, Into::Empty));
    const ReadOutcome parallel = Read(Parallel, text, Into::Empty);
    std::string cut;
    for (int i = 0; i < 512; ++i)
        cut += "\xC3\xA9";
    EXPECT_NE(std::find(parallel.lines.begin(), parallel.lines.end(), cut), parallel.lines.end());
    EXPECT_EQ(parallel, Read(Chunked, text, Into::Empty));
}

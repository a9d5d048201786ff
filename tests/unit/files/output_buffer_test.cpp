/*
 * Checks that lines sent through an OutputBuffer reach the file byte for byte whatever the
 * buffer's size, and that a failed write stays recorded. WriteThrough adds lines until AddOutput
 * refuses one, flushes the rest and returns the recorded failure. The failures come from a
 * descriptor opened for reading only and from a limit on the file's size.
 */
#include "file_size_limit.h"
#include "files/output_buffer.h"
#include "scratch_directory.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Writes the lines through a buffer of `size` bytes into `path`.
uint8_t WriteThrough(const std::string& path, size_t size, const std::vector<std::string>& lines,
                     bool crLf)
{
    std::vector<uint8_t> buffer(size);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    OutputBuffer out{fd, buffer.data(), size, 0, OutputOk};
    for (const std::string& line : lines)
        if (!AddOutput(out, line.data(), line.size(), LineEndText(crLf)))
            break;
    // Without this the bytes still waiting in the buffer would never reach the file.
    FlushOutput(out);
    close(fd);
    return out.failure;
}

} // namespace

TEST(OutputBuffer, WritesEveryLineWithItsLineEndWhateverTheBufferSize)
{
    ScratchDirectory dir;
    const std::string x512(512, 'x');
    const struct {
        std::vector<std::string> lines;
        bool crLf;
        std::string bytes;
    } cases[] = {
        {{"one", "two", "three"}, true, "one\r\ntwo\r\nthree\r\n"},
        {{"one", "two", "three"}, false, "one\ntwo\nthree\n"},
        {{""}, true, "\r\n"},
        {{""}, false, "\n"},
        {{x512}, true, x512 + "\r\n"},
        {{"a", x512, "b"}, false, "a\n" + x512 + "\nb\n"},
    };
    for (const auto& c : cases)
        for (size_t size : {1, 2, 3, 7, 511, 512, 513, 514, 61440}) {
            // Size 1 splits even a CR LF pair; 511 to 514 lie around a line of 512 bytes with one
            // or two bytes of line end.
            EXPECT_EQ(WriteThrough(dir / "out", size, c.lines, c.crLf), OutputOk);
            EXPECT_EQ(ReadFile(dir / "out"), c.bytes) << "buffer " << size;
        }
}

TEST(OutputBuffer, AFailedWriteStopsTheOutput)
{
    ScratchDirectory dir;
    WriteFile(dir / "ro", "");
    std::vector<uint8_t> buffer(8);
    const int fd = open((dir / "ro").c_str(), O_RDONLY);
    OutputBuffer out{fd, buffer.data(), buffer.size(), 0, OutputOk};
    EXPECT_TRUE(AddOutput(out, "ab", 2, "\n"));
    // The first line took 3 of the 8 bytes, so nothing was written yet. These 7 do not fit beside
    // them and force the write that fails.
    EXPECT_FALSE(AddOutput(out, "cdefgh", 6, "\n"));
    EXPECT_EQ(out.failure, OutputWriteError);
    EXPECT_FALSE(AddOutput(out, "x", 1, ""));
    close(fd);
}

TEST(OutputBuffer, TheFileSizeLimitIsAFullDisk)
{
    ScratchDirectory dir;
    // The first line needs 11 bytes with its LF, so the limit of 10 is reached inside it.
    const uint8_t failure = UnderFileSizeLimit(10, [&] {
        return WriteThrough(dir / "big", 4, {"0123456789", "abc"}, false);
    });
    EXPECT_EQ(failure, OutputDiskFull);
    EXPECT_EQ(ReadFile(dir / "big").size(), 10u);
}

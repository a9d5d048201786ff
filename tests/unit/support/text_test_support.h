// A fresh text store for unit tests, and small helpers to fill and read it.
#pragma once

#include "base/redraw_flags.h"
#include "base/settings.h"
#include "text/buffer_ring.h"
#include "text/current_line.h"
#include "text/line_columns.h"
#include "text/line_list.h"
#include "text/text_storage.h"
#include "text/window_ring.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace text_test {

inline int OutOfMemoryReports;
inline void CountReport()
{
    ++OutOfMemoryReports;
}

// A file buffer holding `lines`, read and on line 1.
inline uint32_t MakeFile(const char* name, const std::vector<std::string>& lines)
{
    uint32_t id = MakeBuffer(FileKind, name);
    EXPECT_NE(id, 0u);
    CurrentBuffer.Loaded = 1;
    for (const std::string& line : lines)
        AppendLineTo(uint16_t(line.size()), reinterpret_cast<const uint8_t*>(line.data()),
                     CurrentBufferRecord);
    CurrentBuffer.Modified = 0;
    LineGoto(1);
    LoadLine();
    return id;
}

inline std::string NodeString(PoolAddr node)
{
    return std::string(reinterpret_cast<const char*>(NodeText(node)), size_t(NodeLength(node)));
}

// The lines of a buffer record (the working copy for the current one).
inline std::vector<std::string> LinesOf(const FileBuffer& buffer)
{
    std::vector<std::string> lines;
    for (PoolAddr node = Node(buffer.endMarker)->next; node != buffer.endMarker;
         node = Node(node)->next)
        lines.push_back(NodeString(node));
    return lines;
}
inline std::vector<std::string> Lines()
{
    return LinesOf(CurrentBuffer);
}

// The CurrentLine's columns as the bytes they stand for.
inline std::string CurrentText()
{
    const StoredPiece line = StoredFormOf(CurrentLine.text, CurrentLine.length);
    return std::string(reinterpret_cast<const char*>(line.text), size_t(line.length));
}

inline void Type(const std::string& text)
{
    for (char ch : text)
        PutChar(uint8_t(ch));
}

// Takes every free byte of the pool, so the next allocation fails.
inline std::vector<std::pair<PoolAddr, size_t>> FillPool()
{
    std::vector<std::pair<PoolAddr, size_t>> taken;
    for (size_t size = 4096; size >= 8; size /= 2) {
        for (PoolAddr block = PoolAlloc(size); block != NullAddr; block = PoolAlloc(size))
            taken.push_back({block, size});
    }
    return taken;
}

class TextStore : public ::testing::Test {
  protected:
    static constexpr size_t PoolBytes = 1 << 20;
    void SetUp() override { Start(PoolBytes); }
    void Start(size_t bytes)
    {
        InitSettings();
        ASSERT_TRUE(InitTextStorage(bytes));
        OutOfMemoryReports = 0;
        OutOfMemoryReporter = CountReport;
    }
    void TearDown() override
    {
        OutOfMemoryReporter = saved;
        PoolDestroy();
        InitBufferRing();
        InitWindowRing();
    }
    void (*saved)() = OutOfMemoryReporter;
};

} // namespace text_test

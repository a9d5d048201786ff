#include "files/line_splitter.h"

#include <algorithm>

// The largest chunk a single read fills: 3840 paragraphs.
constexpr size_t MaxReadChunkParagraphs = 3840;

size_t ReadChunkParagraphs(size_t totalFreeParagraphs, size_t largestFreeParagraphs)
{
    return std::min({totalFreeParagraphs / 4, MaxReadChunkParagraphs, largestFreeParagraphs});
}

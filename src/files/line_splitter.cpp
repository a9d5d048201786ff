/*
 * Bounds the read chunk size by free memory.
 */
#include "files/line_splitter.h"

#include <algorithm>

size_t ReadChunkParagraphs(size_t totalFreeParagraphs, size_t largestFreeParagraphs)
{
    // Fewer than 4 free paragraphs give 0.
    return std::min({totalFreeParagraphs / 4, MaxReadChunkParagraphs, largestFreeParagraphs});
}

/*
 * Turns the screen grid into plain text files: the characters, and on request the attributes and
 * the cursor. WriteScreenDump builds each text in memory and hands it to WriteWholeFile; an empty
 * global path switches off the matching extra file. The grid is read as it stands at the time of
 * the call.
 */
#include "platform/screen_dump.h"

#include "platform/backend.h"
#include "platform/cell_grid.h"
#include "platform/cell_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

std::string DumpPath;
std::string AttributeDumpPath;
std::string CursorDumpPath;

namespace {

bool WriteWholeFile(const char* path, const std::string& text)
{
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        std::fprintf(stderr, "tavlo: cannot write %s: %s\n", path, std::strerror(errno));
        return false;
    }
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Buffered bytes may reach the disk only in fclose, so its result counts too; it is called
    // first so that the file is closed even after a short write.
    written = std::fclose(file) == 0 && written;
    if (!written)
        std::fprintf(stderr, "tavlo: cannot write %s: %s\n", path, std::strerror(errno));
    return written;
}

} // namespace

std::string ScreenText()
{
    std::string text;
    text.reserve(size_t(GridRows) * (size_t(GridCols) + 1));
    std::vector<GlyphCell> shown(static_cast<size_t>(GridCols));
    for (int row = 0; row < GridRows; ++row) {
        ShowableRow(&GridCell(row, 0), &GridGlyph(row, 0), GridCols, shown.data());
        for (const GlyphCell& cell : shown)
            AppendCellText(text, cell);
        text += '\n';
    }
    return text;
}

std::string ScreenAttributes()
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size_t(GridRows) * (2 * size_t(GridCols) + 1));
    for (int row = 0; row < GridRows; ++row) {
        for (int col = 0; col < GridCols; ++col) {
            // High half first: attribute 1Fh gives "1F", so column col starts at character 2 * col
            // of its line.
            text += Hex[GridCell(row, col).attr >> 4];
            text += Hex[GridCell(row, col).attr & 15];
        }
        text += '\n';
    }
    return text;
}

std::string ScreenCursor()
{
    if (ActiveBackend == nullptr)
        return "none\n";
    // In the order of CursorShape.
    static constexpr const char* ShapeNames[] = {"normal", "thin", "tall", "hidden"};
    // Rows and columns are written from 1, so the top left corner with the first shape gives "1 1
    // normal".
    const CursorPlacement cursor = ActiveBackend->PlacedCursor();
    return std::to_string(cursor.row0 + 1) + " " + std::to_string(cursor.col0 + 1) + " " +
           ShapeNames[int(cursor.shape)] + "\n";
}

bool WriteScreenDump(const char* path)
{
    bool written = WriteWholeFile(path, ScreenText());
    // The write stands before `&& written`, so an earlier failure does not skip this file but
    // still makes the result false.
    if (!AttributeDumpPath.empty())
        written = WriteWholeFile(AttributeDumpPath.c_str(), ScreenAttributes()) && written;
    if (!CursorDumpPath.empty())
        written = WriteWholeFile(CursorDumpPath.c_str(), ScreenCursor()) && written;
    return written;
}

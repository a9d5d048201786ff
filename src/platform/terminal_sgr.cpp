#include "platform/terminal_sgr.h"

#include "platform/terminal_numbers.h"

#include <cstring>

namespace {

// PC colour -> ANSI colour: blue and red trade places, in both halves of the
// sixteen.
constexpr uint8_t AnsiOrder[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// The VGA text palette, in PC order: brown is AA5500, not dark yellow.
struct Rgb {
    uint8_t r, g, b;
};
constexpr Rgb VgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

// One half of the pen: `base` is 30 for the foreground, 40 for the background.
void AppendColor(std::string& out, int pc, int base, ColorDepth depth)
{
    if (depth == ColorDepth::Direct) {
        const Rgb& c = VgaPalette[pc];
        AppendNumber(out, unsigned(base + 8));
        out += ";2;";
        AppendNumber(out, c.r);
        out.push_back(';');
        AppendNumber(out, c.g);
        out.push_back(';');
        AppendNumber(out, c.b);
        return;
    }
    // Bright colours use their own numbers, never bold, which some
    // terminals draw as a heavier font instead.
    int ansi = AnsiOrder[pc];
    AppendNumber(out, unsigned(ansi < 8 ? base + ansi : base + 60 + ansi - 8));
}

} // namespace

ColorDepth ColorDepthFor(const char* colorterm)
{
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return ColorDepth::Direct;
    return ColorDepth::Ansi16;
}

int AnsiColorOf(int pc)
{
    return AnsiOrder[pc & 0x0F];
}

void AppendSgr(std::string& out, int from, uint8_t to, ColorDepth depth)
{
    bool unknown = from < 0;
    int fg = to & 0x0F;
    int bg = to >> 4;
    bool setFg = unknown || (from & 0x0F) != fg;
    bool setBg = unknown || (from >> 4) != bg;
    if (!setFg && !setBg)
        return;
    out += "\x1b[";
    if (unknown)
        out += "0;";
    if (setFg)
        AppendColor(out, fg, 30, depth);
    if (setFg && setBg)
        out.push_back(';');
    if (setBg)
        AppendColor(out, bg, 40, depth);
    out.push_back('m');
}

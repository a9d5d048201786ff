// PC text attributes as terminal colours (SGR).
//
// An attribute byte holds the foreground in bits 0-3 and the background in
// bits 4-6, with bit 7 as a bright background (the editor never blinks).
// Terminals that say they take 24-bit colour get the VGA palette exactly;
// the others get the 16 ANSI colours, which the PC order reaches with red
// and blue swapped.
#pragma once

#include <cstdint>
#include <string>

enum class ColorDepth : uint8_t {
    Ansi16, // SGR 30-37, 90-97, 40-47, 100-107
    Direct, // SGR 38;2;r;g;b and 48;2;r;g;b
};

// Direct when COLORTERM (the value given, may be null) says truecolor or 24bit.
ColorDepth ColorDepthFor(const char* colorterm);

// The ANSI colour number (0-15) of PC colour pc (0-15).
int AnsiColorOf(int pc);

// Appends the SGR sequence that turns the pen from attribute `from` into
// `to`, naming only the half (foreground, background) that changes; `from`
// below 0 means the pen is unknown and both halves are set from a reset.
void AppendSgr(std::string& out, int from, uint8_t to, ColorDepth depth);

// Frames: the eight characters of each box style and drawing them round the
// edge of the output window.
#pragma once

#include <cstdint>

// Order of the characters in a style row.
enum FramePiece : uint8_t {
    TopLeft,
    TopEdge,
    BottomEdge,
    TopRight,
    BottomLeft,
    BottomRight,
    LeftEdge,
    RightEdge,
};

constexpr int FrameStyleCount = 6;
constexpr int NoFrameStyle = 6; // a box without a frame

constexpr uint8_t FrameStyles[FrameStyleCount][8] = {
    {0xDA, 0xC4, 0xC4, 0xBF, 0xC0, 0xD9, 0xB3, 0xB3}, // single line
    {0xC9, 0xCD, 0xCD, 0xBB, 0xC8, 0xBC, 0xBA, 0xBA}, // double line
    {0xD5, 0xCD, 0xCD, 0xB8, 0xD4, 0xBE, 0xB3, 0xB3}, // double top and bottom, single sides
    {0xD6, 0xC4, 0xC4, 0xB7, 0xD3, 0xBD, 0xBA, 0xBA}, // single top and bottom, double sides
    {0xDC, 0xDC, 0xDF, 0xDC, 0xDF, 0xDF, 0xDD, 0xDE}, // half blocks
    {0xC2, 0xC4, 0xC4, 0xC2, 0xC0, 0xD9, 0xB3, 0xB3}, // single line, T-pieces on top
};

// Draws a frame of style 0..5 on the edge of the output window in the given
// colour, with the title centred in the top row when it fits; an empty title
// draws none. The drawing colour and the write position are kept.
void DrawFrame(int style, uint8_t colour, const char* title);

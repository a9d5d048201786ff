#include "display/frame.h"

#include "display/video.h"

#include <algorithm>
#include <cstring>

void DrawFrame(int style, uint8_t colour, const char* title)
{
    if (style < 0 || style >= FrameStyleCount)
        return;
    const uint8_t* piece = FrameStyles[style];
    uint8_t savedColor = DrawColor;
    CellPosition savedPosition = WritePosition;
    DrawColor = colour;
    int width = OutputWindow.Width();
    int height = OutputWindow.Height();

    SetWritePosition(1, 1);
    WriteRepeated(piece[TopLeft], 1);
    WriteRepeated(piece[TopEdge], width - 2);
    WriteRepeated(piece[TopRight], 1);

    int titleLength = title ? int(std::strlen(title)) : 0;
    if (titleLength > 0 && titleLength + 2 <= width) {
        // On a narrow odd-width box the centring formula points left of the
        // box, over cells the box never saved; the title starts at the corner
        // at the latest.
        SetWritePosition(std::max(1, width / 2 - (titleLength + 1) / 2), 1);
        WriteRepeated(' ', 1);
        WriteText(title, titleLength, titleLength);
        WriteRepeated(' ', 1);
    }

    SetWritePosition(1, height);
    WriteRepeated(piece[BottomLeft], 1);
    WriteRepeated(piece[BottomEdge], width - 2);
    WriteRepeated(piece[BottomRight], 1);

    SetWritePosition(1, 2);
    WriteDown(piece[LeftEdge], height - 2);
    SetWritePosition(width, 2);
    WriteDown(piece[RightEdge], height - 2);

    WritePosition = savedPosition;
    DrawColor = savedColor;
}

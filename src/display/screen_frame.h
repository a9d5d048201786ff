// The frame round the whole screen and the text area inside it.
#pragma once

// Makes the whole screen the output window; with ScreenFrame on, draws the
// single-line frame in ScreenFrameColor and makes its inside the output
// window. The resulting output window becomes the text area.
void FrameScreen();

// With ScreenFrame on, grows (enlarge) or shrinks the text area by the frame
// row on the status-line side, so that the outermost window's status line
// takes the place of that frame row; the text area becomes the output window.
void AdjustForStatusRow(bool enlarge);

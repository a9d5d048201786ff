// The window commands: splitting, closing, moving between, zooming and
// resizing windows, and what the windows show when a file is quit.
#pragma once

#include <cstdint>

// 86: the current window becomes the upper half; the lower half is a new
// window on the next file, which asks for a file when SplitAsksFile is on.
// 0 for a window under 6 rows.
int16_t SplitWindow();
// 84: the current window goes; the top one gives its rows to the window
// below, any other to the window above. 0 with one window.
int16_t CloseWindow();
int16_t NextWindow(); // 87: the window below, or the top one from the bottom
int16_t PrevWindow(); // 89: the window above, or the bottom one from the top
// 91: the current window over the whole text area, or the layout back.
// 0 with one window.
int16_t ZoomWindow();
// 85, 90 and 153: the arrow keys move the current window's edge a row at a
// time until Esc or Enter. 0 with one window or while zoomed.
int16_t ResizeWindow();

// Set as the text layer's ClearFileFromWindows: every window showing the
// quit file is closed (CloseWindowsOnQuit, more than one window) or goes to
// the previous file; the window where the quit began (or the one that took
// its rows) is current again at the end.
void ClearQuitFileFromWindows(uint32_t deletedId);

// One line of text over the current window's status line: the prompts of
// prefix keys and Literal, and every short message the editor shows.
#pragma once

#include "display/refresh.h" // ScreenUpdatesOff

// Makes the text area the output window and puts the write position at the
// first column of the current window's status line; returns that line's
// width. Callers that draw there keep the output window they had.
int MoveToStatusLine();

// Writes text in PromptColor over the current window's status line, padded
// to its width (nothing is drawn while ScreenUpdatesOff), and sets
// StatusDirty so that the next refresh redraws the line.
void ShowStatusMessage(const char* text);

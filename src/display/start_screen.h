// The start screen: what the text area shows before any file is edited.
#pragma once

// Blanks the text area in attribute 7 and draws the start-screen entries.
void DrawStartScreen();

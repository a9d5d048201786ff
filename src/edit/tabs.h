// Tab stops of the Tab and BackTab keys.
#pragma once

// Columns from the cursor to the next stop of the cursor tab width. Smart
// (when SmartTabs is on, outside C mode): to the next word start of the
// nearest non-blank line above, when that lies right of the cursor.
int TabDistance(bool smart);

// The cursor tab width, never 0.
int CursorTabStop();

// Tab and BackTab in the cursor line only, never shifting the block: the
// indentation that Return after "{" and a typed "}" give in C mode.
int16_t TabInLine();
int16_t BackTabInLine();

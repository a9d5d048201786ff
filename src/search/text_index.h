// Display columns against indexes into a line's stored text. The search
// reads the stored text, where a tab is one character; the cursor lives in
// display columns, where a tab reaches the next multiple of the tab width.
#pragma once

#include <cstdint>

// The tab width the stored text of the current buffer is shown with; 0 when
// TabsExpand is off and a tab is one column like any other character.
int StoredTabWidth();

// The display column (1-based) where stored character n ends.
int TextIndexColumn(const uint8_t* text, int n, int tabWidth);

// The 1-based index of the stored character under display column `column`;
// beyond the text it counts on one index per column.
int CursorTextIndex(const uint8_t* text, int length, int column, int tabWidth);

// TextIndexColumn for rising indexes along one line: each call walks on from
// where the last one stopped, so a line's candidates cost one walk in all.
// Under utf8 a walk takes whole characters: where n falls inside one, the
// walk ends after it (a later call with a smaller n starts over).
struct ColumnWalk {
    const uint8_t* text;
    int tabWidth;
    int index = 0;  // characters walked
    int column = 0; // the display column where character `index` ends
    int length = 0; // the line's bytes, under utf8; 0: read no further than n

    int ColumnOf(int n);
};

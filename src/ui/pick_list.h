// Pick lists: a framed box with one item per row, a highlight the user moves
// over the items, and a pick by Enter, a hotkey or a first letter. Every list
// of the editor is one PickListBox handed to PickList.
#pragma once

#include "base/command_id.h"

#include <cstdint>

struct PickListBox {
    const char* title;     // drawn in the top border; nullptr for none
    int left;              // screen column of the box's left edge
    int top;               // screen row of the box's top edge
    int width;             // length of the longest item
    const char* items;     // the item texts, back to back
    int count;             // number of items
    int itemLength;        // 0: each item is a length byte and its text; else a fixed record
    const char* hotkeys;   // one upper-case letter per item, item 1 first; nullptr for none
    CommandId lastCommand; // the key that ended the list; NoCommand before first use
    int selected;          // 1-based highlighted item: where the list opens, and where it was left
    bool wrap;             // moving past either end goes round to the other
    // The items' bytes are code page 437 codes, each drawn as its glyph (the
    // ASCII chart); otherwise they are text, UTF-8 under utf8 (file names).
    bool glyphItems = false;
};

// Shows the list and returns the item picked with Enter or a hotkey (1..count),
// or 0 when it was left with Esc (or, in a list without a title, with Left or
// Right: lastCommand tells which). "Out of memory" and 0 when the box cannot
// be opened.
int PickList(PickListBox& box);

// After a change of the screen's size, the list open on top of every other
// box is measured anew, moved to stay on the screen, and drawn whole.
void RefitOpenPickList();

// The text of item `number` (1-based) and its length.
const char* PickListItem(const PickListBox& box, int number, int& length);

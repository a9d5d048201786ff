// Tabs in stored text against spaces in the CurrentLine, at the current
// buffer's PhysicalTabWidth.
#pragma once

#include <cstdint>

// Expands tabs (when TabsExpand is on) into `destination`, never writing
// more than `limit` bytes; returns the output length.
int ExpandTabs(const uint8_t* text, int length, uint8_t* destination, int limit);

// Compresses runs of spaces that end on tab stops into tabs, in place, up to
// the first quote, apostrophe or tab; returns the new length.
int CompressTabs(uint8_t* text, int length);

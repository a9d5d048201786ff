// Tabs in stored text against spaces in the CurrentLine, at the current
// buffer's PhysicalTabWidth. Both work on bytes, and on the columns of a
// line (a tab stop is then a column number, whatever the characters before
// it are made of).
#pragma once

#include "base/text_char.h"

#include <cstdint>

// Expands tabs (when TabsExpand is on) into `destination`, never writing
// more than `limit` characters; returns the output length.
template <class Char> int ExpandTabs(const uint8_t* text, int length, Char* destination, int limit);

// Compresses runs of spaces that end on tab stops into tabs, in place, up to
// the first quote, apostrophe or tab; returns the new length.
template <class Char> int CompressTabs(Char* text, int length);

extern template int ExpandTabs<uint8_t>(const uint8_t*, int, uint8_t*, int);
extern template int ExpandTabs<TextChar>(const uint8_t*, int, TextChar*, int);
extern template int CompressTabs<uint8_t>(uint8_t*, int);
extern template int CompressTabs<TextChar>(TextChar*, int);

// The ASCII chart: a pick list of all 256 character codes with their decimal
// and hexadecimal values and the glyph the screen draws for each.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int AsciiCodeCount = 256;
// An item: the code in decimal right-aligned in three columns, two blanks,
// two upper-case hexadecimal digits, three blanks and the byte itself.
constexpr int AsciiItemLength = 11;
constexpr size_t AsciiTableSize = size_t(AsciiCodeCount) * AsciiItemLength;

// 20: the pick list of all 256 character codes; 0 when the line pool cannot
// hold it.
int16_t AsciiChart();

// Writes the 256 items, code 0 first, into `table` (AsciiTableSize bytes).
void FillAsciiTable(char* table);

// The one place where a line's stored bytes become its columns, and
// columns become stored bytes again.
//
// Columns are what every command counts: the cursor, the block marks, the
// margins and tab stops. Under cp437 a column is a byte. Under utf8 it is a
// character of the text (base/text_char.h): a well-formed UTF-8 sequence is
// one character in one column, or in two when it is wide (its second column
// holding WideTail); a combining mark goes with the character before it;
// any other byte is a bad byte, one column that stands for itself. So
// turning a line into columns and back gives the same bytes.
#pragma once

#include "base/text_char.h"

#include <cstdint>

// The columns of `length` stored bytes, at most `limit` of them, with the
// tabs expanded as TabsExpand says (at the current buffer's tab width);
// returns the column count. A wide character without room for both its
// columns ends the line there.
int StoredToColumns(const uint8_t* text, int length, TextChar* columns, int limit);

// The same for bytes that came from columns, a piece of a line: a tab in
// them stands for itself.
int BytesToColumns(const uint8_t* text, int length, TextChar* columns, int limit);

// Writes the stored bytes of `count` columns into `out`, at most `room`
// bytes: a column that does not fit whole is left out, and all after it.
// Returns the byte count.
int ColumnsToStored(const TextChar* columns, int count, uint8_t* out, int room);

// How many of `count` columns ColumnsToStored writes into `room` bytes: all
// of them, or those before the first one that does not fit.
int ColumnsThatFit(const TextChar* columns, int count, int room);

// The stored form of `count` columns in a buffer of its own, valid until
// the next call.
struct StoredPiece {
    const uint8_t* text;
    int length; // bytes
};
StoredPiece StoredFormOf(const TextChar* columns, int count);

// The character a code page 437 code shows, as a column holds it: under
// cp437 the code; under utf8 its glyph's character, except a control code
// below 20h, which stays the byte it is.
TextChar ColumnOfCp437(uint8_t code);
// The code page 437 code whose glyph a column shows; -1 when there is none.
int Cp437OfColumn(TextChar c);

// The character that starts `length` stored bytes (at least one), as a
// column holds it, and the bytes it takes in `bytes`; a tab is itself.
TextChar StoredCharAt(const uint8_t* text, int length, int& bytes);
// The code point that ends just before byte `index` of stored text (its
// last code point for a character with marks); a bad byte as BadByte, 0 at
// the start. Under cp437 the byte.
TextChar StoredCharBefore(const uint8_t* text, int index);

// The bytes of the character that starts `length` bytes of text, as the
// readings above take it: a character with its marks, a bad byte; under
// cp437 always one. 0 for no bytes.
int CharBytesAt(const uint8_t* text, int length);

// The bytes of the longest start of `length` stored bytes that takes at
// most `columns` columns (a tab counting one) and `maxBytes` bytes, in whole
// characters; at least one character. Under cp437 each byte is a column.
// It changes nothing shared, so the loader's threads cut lines with it.
int PieceOfColumns(const uint8_t* text, int length, int columns, int maxBytes);

// How many of `length` stored bytes from the start are each a character of
// one column: up to the first tab, and under utf8 up to the first byte
// beyond ASCII, less the character before it where that byte may be a mark
// that goes with it. Up to there a byte's index is its column.
int OneByteColumns(const uint8_t* text, int length);

// The columns a character takes: 2 for a wide one under utf8, else 1.
int ColumnsOf(TextChar c);
// Whether each of `count` columns holds a character of one column: none is
// wide, nor a wide one's tail.
bool AllNarrow(const TextChar* columns, int count);

// Under utf8 the first column of the character that column `col` (1-based)
// of the `length` columns belongs to: col, or col - 1 on a wide character's
// tail. Under cp437 always col.
int CharStart(const TextChar* columns, int length, int col);

// The built-in 8 x 16 debug text font: one glyph for each printable ASCII character
// (32..126), drawn here as bitmaps of our own.
#pragma once
#include <cstdint>

constexpr int DEBUG_FONT_WIDTH = 8;    // pixels a glyph across
constexpr int DEBUG_FONT_HEIGHT = 16;  // pixels a glyph down
constexpr int DEBUG_FONT_FIRST = 32;   // first character with a glyph
constexpr int DEBUG_FONT_LAST = 126;   // last character with a glyph

// The 16 rows of the glyph of character c, bit 7 the leftmost pixel; null for a character
// without a glyph.
const uint8_t* debug_glyph_rows(int c);

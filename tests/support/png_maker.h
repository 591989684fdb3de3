// Test pictures: PNG bytes of any colour type and bit depth, made in memory.
#pragma once
#include <cstdint>
#include <vector>

struct PngSpec {
    int width = 1, height = 1;
    int color_type = 2;   // PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bit_depth = 8;    // 1, 2, 4, 8 or 16, as the colour type allows
    std::vector<uint8_t> rows;     // packed rows as the PNG holds them, top row first
    std::vector<uint8_t> palette;  // RGB triples (colour type 3)
    std::vector<uint8_t> trns;     // tRNS chunk: palette alphas, or one grey/RGB key
};

// The PNG file for spec, or empty when libpng refuses it.
std::vector<uint8_t> encode_png(const PngSpec& spec);

// An 8-bit RGBA (with_alpha) or RGB picture from RGBA pixels (alpha dropped for RGB).
std::vector<uint8_t> encode_rgba_png(int width, int height, const std::vector<uint8_t>& rgba,
                                     bool with_alpha);

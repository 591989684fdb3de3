// Reads back the texts the bitmap font drew in a recorded frame: each run of glyphs of one
// sheet on one line, 27 x scale apart, becomes one line of text (upper case).
#pragma once
#include <string>
#include <vector>

#include "platform/video/recorder.h"

struct FontLine {
    std::string sheet;   // the sheet's path
    float x = 0, y = 0;  // centre of the first glyph
    float scale = 0;
    float alpha = 0;
    std::string text;
};

std::vector<FontLine> font_lines(const std::vector<DrawCall>& calls);
// The texts alone, in drawing order.
std::vector<std::string> font_texts(const std::vector<DrawCall>& calls);

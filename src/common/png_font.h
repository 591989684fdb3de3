// The bitmap font: four glyph sheets of 47 cells of 64 x 64.
#pragma once
#include <cstdint>
#include <string>

#include "platform/video/image.h"

extern ImageHandle FontImg1;
extern ImageHandle FontImg2;
extern ImageHandle FontImg3;
extern ImageHandle FontImg4;

class PngFont {
public:
    // Loads the four glyph sheets. Returns 0.
    static int Init();
    // Draws text in sheet fontset (1..4) at scale; align 1 centres it on x. Returns 0.
    static int DrawString(int x, int y, const std::string& text, int align, int valign,
                          int fontset, float scale);
    // The width DrawString gives the text: length x 27 x scale.
    static float Return_len(const std::string& text, float scale);
    // The glyph cell of a character code.
    static int sortchar(int code);
};

// Decimal text of value with "," thousands separators (1234567 gives "1,234,567"); a
// negative value groups the digits of its magnitude behind its "-" ("-1,000").
std::string Font_Convert_Int_To_String_ScoreFormat(int64_t value);

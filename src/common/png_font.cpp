/*
 * Turns text into rows of glyph cells from one of four image sheets and formats scores with
 * separators. Init fills the sheet handles and has to run before DrawString, which maps each byte
 * through sortchar to a cell and places the cells at a fixed pitch. Return_len relies on that same
 * pitch, so a measured width matches the drawn one. The score formatter touches no image, and its
 * digits, comma and minus sign all have cells of their own.
 */
#include "common/png_font.h"

#include "platform/video/draw.h"

ImageHandle FontImg1 = nullptr;  // sheet 1, cream
ImageHandle FontImg2 = nullptr;  // sheet 2, orange-gold
ImageHandle FontImg3 = nullptr;  // sheet 3, yellow-green
ImageHandle FontImg4 = nullptr;  // sheet 4, light blue

namespace {
constexpr int FONT_GLYPHS = 47;     // cells in a sheet
constexpr int FONT_CELL = 64;       // cell width and height in pixels
constexpr int FONT_PITCH = 27;      // pixels from one glyph centre to the next at scale 1
constexpr int FONT_BLANK_CELL = 46;

ImageHandle load_sheet(ImageHandle old, const char* path) {
    // Releasing the previous sheet first lets Init run again without leaking the images it loaded
    // before.
    if (old) release_image(old);
    return load_strip(path, FONT_CELL, FONT_CELL, 0, FONT_GLYPHS, IMAGE_FILTERED);
}

ImageHandle sheet(int fontset) {
    switch (fontset) {
        case 2: return FontImg2;
        case 3: return FontImg3;
        case 4: return FontImg4;
        default: return FontImg1;
    }
}
}  // namespace

int PngFont::Init() {
    FontImg1 = load_sheet(FontImg1, "incbin::gfx/fontset1.png");
    FontImg2 = load_sheet(FontImg2, "incbin::gfx/fontset2.png");
    FontImg3 = load_sheet(FontImg3, "incbin::gfx/fontset3.png");
    FontImg4 = load_sheet(FontImg4, "incbin::gfx/fontset4.png");
    return 0;
}

int PngFont::DrawString(int x, int y, const std::string& text, int align, int valign,
                        int fontset, float scale) {
    ImageHandle img = sheet(fontset);
    set_blend(Blend::alpha);
    set_scale(scale, scale);
    set_alpha(1.0f);
    set_rotation(0.0f);
    int n = static_cast<int>(text.size());
    int w = FONT_PITCH * n;
    float start = static_cast<float>(x);
    // Half the width is taken in whole pixels before scaling: three characters give 81, halved to
    // 40, so at scale 0.5 the text starts 20 pixels left of x.
    if (align == 1) start = static_cast<float>(x) - static_cast<float>(w / 2) * scale;
    for (int i = 0; i < n; ++i) {
        int code = static_cast<unsigned char>(text[i]);
        // sortchar knows lower-case letters only, so capitals are folded here; without this step
        // they would all show cell 0, the digit zero.
        if (code >= 'A' && code <= 'Z') code += 'a' - 'A';
        draw_image(img, start + static_cast<float>(FONT_PITCH * i) * scale,
                   static_cast<float>(y), sortchar(code));
    }
    return 0;
}

float PngFont::Return_len(const std::string& text, float scale) {
    return static_cast<float>(static_cast<int>(text.size()) * FONT_PITCH) * scale;
}

int PngFont::sortchar(int code) {
    if (code >= '0' && code <= '9') return code - '0';
    // Letters follow the ten digits: 'a' is 97 and gives cell 10, 'z' is 122 and gives cell 35.
    if (code >= 'a' && code <= 'z') return code - 87;
    switch (code) {
        case '.': return 36;
        case ',': return 37;
        case ':': return 38;
        case '-': return 39;
        case '/': return 40;
        case '(': return 41;
        case ')': return 42;
        case '+': return 43;
        case '!': return 44;
        case '?': return 45;
        case ' ': return FONT_BLANK_CELL;
        default: return 0;
    }
}

std::string Font_Convert_Int_To_String_ScoreFormat(int64_t value) {
    // A negative number groups the digits of its magnitude and keeps its '-' in front, so
    // the separator never lands between the sign and the first digit.
    std::string plain = std::to_string(value);
    std::string sign;
    if (!plain.empty() && plain[0] == '-') {
        sign = "-";
        // The sign is cut from the text instead of negating the number, so even the lowest int64_t
        // value, which has no positive counterpart, works.
        plain.erase(0, 1);
    }
    int n = static_cast<int>(plain.size());
    if (n < 4 || n > 10) return sign + plain;
    std::string out = sign;
    for (int i = 1; i <= n; ++i) {
        out.push_back(plain[i - 1]);
        // A comma follows a digit when a multiple of three digits remains: with 1234567 that is
        // after the 1 (six left) and the 4 (three left). The test for more than 0 prevents a
        // trailing comma.
        if ((n - i) > 0 && (n - i) % 3 == 0) out.push_back(',');
    }
    return out;
}

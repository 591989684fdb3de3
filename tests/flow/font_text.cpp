/*
 * Rebuilds lines of text from recorded draw calls. Calls that use a font sheet are taken in
 * drawing order, and each glyph either extends the latest line or opens a new one, while other
 * draws are passed over without ending a line.
 */
#include "flow/font_text.h"

#include <cmath>

namespace {
// Cells run digits, letters, then punctuation: 12 gives C and 38 a colon. Anything else becomes #.
char glyph_char(int cell) {
    if (cell >= 0 && cell <= 9) return static_cast<char>('0' + cell);
    if (cell >= 10 && cell <= 35) return static_cast<char>('A' + cell - 10);
    static const char tail[] = ".,:-/()+!? ";
    if (cell >= 36 && cell <= 46) return tail[cell - 36];
    return '#';
}
bool is_font_sheet(const std::string& path) { return path.find("gfx/fontset") != std::string::npos; }
}  // namespace

std::vector<FontLine> font_lines(const std::vector<DrawCall>& calls) {
    std::vector<FontLine> out;
    float next_x = 0;
    for (const DrawCall& c : calls) {
        if (c.kind != DrawCall::image_call || !is_font_sheet(c.path)) continue;
        const float pitch = 27.0f * c.state.scale_x;
        // Only the latest line can grow, and alpha is not compared, so a line keeps its first
        // glyph's alpha.
        const bool joins = !out.empty() && out.back().sheet == c.path && out.back().y == c.y &&
                           out.back().scale == c.state.scale_x &&
                           std::fabs(c.x - next_x) < 0.01f;
        if (!joins) {
            FontLine l;
            l.sheet = c.path;
            l.x = c.x;
            l.y = c.y;
            l.scale = c.state.scale_x;
            l.alpha = c.state.alpha;
            out.push_back(l);
        }
        out.back().text.push_back(glyph_char(c.cell));
        next_x = c.x + pitch;
    }
    return out;
}

std::vector<std::string> font_texts(const std::vector<DrawCall>& calls) {
    std::vector<std::string> out;
    for (const FontLine& l : font_lines(calls)) out.push_back(l.text);
    return out;
}

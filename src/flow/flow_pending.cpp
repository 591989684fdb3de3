// Do-nothing stand-ins for game-flow entry points that are not built yet.
#include "flow/png_font.h"

ImageHandle FontImg1 = nullptr;
ImageHandle FontImg2 = nullptr;
ImageHandle FontImg3 = nullptr;
ImageHandle FontImg4 = nullptr;

int PngFont::Init() { return 0; }
int PngFont::DrawString(int, int, const std::string&, int, int, int, float) { return 0; }
float PngFont::Return_len(const std::string& text, float scale) {
    return static_cast<float>(text.size()) * 27.0f * scale;
}
int PngFont::sortchar(int) { return 46; }
std::string Font_Convert_Int_To_String_ScoreFormat(int64_t value) { return std::to_string(value); }

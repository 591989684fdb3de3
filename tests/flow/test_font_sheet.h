// Glyph sheets for tests: a 47-cell strip of 64 x 64 cells made in memory.
#pragma once
#include <string>
#include <vector>

#include "platform/video/image.h"

inline ImageHandle make_test_font_sheet(const std::string& name) {
    std::vector<uint8_t> rgba(64 * 64 * 4, 255);
    ImageHandle img = make_image(64, 64, rgba, true, IMAGE_FILTERED, name);
    if (!img) return nullptr;
    img->cells = 47;
    img->cell_spots.assign(47, img->cell_spots[0]);
    return img;
}

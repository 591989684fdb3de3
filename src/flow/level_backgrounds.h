// The six full-screen level backgrounds, loaded once at start-up; the game screen draws
// the one of the level's background theme first in every frame.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

extern ImageHandle backgroundImage_01, backgroundImage_02, backgroundImage_03,
    backgroundImage_04, backgroundImage_05, backgroundImage_55;

// Start-up block: "gfx/bg/bg1.png" .. "bg5.png", then "bg55.png", default flags. Returns 0.
int load_level_background_images();
// The picture of a background theme: 1 bg1, 2 bg2, 3 bg4, 4 bg3 (the two crossed), 5 bg5,
// 55 bg55; null (nothing drawn) for any other theme.
ImageHandle background_image_for_theme(int32_t theme);

// The title earth, the two splash pictures and the text cursor, loaded once at start-up
// (all centre-handled) and kept until the program ends. Empty when a file is missing.
#pragma once
#include "platform/video/image.h"

extern ImageHandle titleEarthImage;       // 256 x 256 RGBA, the title screen's earth
extern ImageHandle splash_tarnwickImage;  // 800 x 600, the maker's splash (image 2)
extern ImageHandle splash_zazedaImage;    // 800 x 600, the first splash (image 1)
// 32 x 32, the name editor's cursor (not masked); defined in profiles/profile_list.cpp.
extern ImageHandle text_cursor_Image;

// The start-up block: turns automatic centre handles on, loads the earth and the two
// splash pictures (default flags), fades the first splash in, then loads the text cursor
// (filtered alone). The first splash stays on the screen until the next fade.
void load_splash_images_and_fade_in();

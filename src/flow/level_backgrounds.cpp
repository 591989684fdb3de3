/*
 * Loads the six pictures into global handles and picks one by theme number. The handles are null
 * until the loader has run, so a lookup before that gives null for the known themes too.
 */
#include "flow/level_backgrounds.h"

ImageHandle backgroundImage_01 = nullptr, backgroundImage_02 = nullptr,
            backgroundImage_03 = nullptr, backgroundImage_04 = nullptr,
            backgroundImage_05 = nullptr, backgroundImage_55 = nullptr;

int load_level_background_images() {
    backgroundImage_01 = load_image("incbin::gfx/bg/bg1.png", IMAGE_DEFAULT);
    backgroundImage_02 = load_image("incbin::gfx/bg/bg2.png", IMAGE_DEFAULT);
    backgroundImage_03 = load_image("incbin::gfx/bg/bg3.png", IMAGE_DEFAULT);
    backgroundImage_04 = load_image("incbin::gfx/bg/bg4.png", IMAGE_DEFAULT);
    backgroundImage_05 = load_image("incbin::gfx/bg/bg5.png", IMAGE_DEFAULT);
    backgroundImage_55 = load_image("incbin::gfx/bg/bg55.png", IMAGE_DEFAULT);
    return 0;
}

ImageHandle background_image_for_theme(int32_t theme) {
    switch (theme) {
        case 1: return backgroundImage_01;
        case 2: return backgroundImage_02;
        // The handle numbers follow the file names, and the crossing of themes 3 and 4 is made
        // here alone. Changing the order in the loader as well would undo it.
        case 3: return backgroundImage_04;
        case 4: return backgroundImage_03;
        case 5: return backgroundImage_05;
        case 55: return backgroundImage_55;
        default: return nullptr;
    }
}

/*
 * Loads the seven shared rainbow pictures in two steps. The handles are null until their step has
 * run, and TRainbow::Draw skips a null handle, so a sprite drawn too early shows nothing.
 */
#include "effects/rainbows.h"

ImageHandle rainbow1281Image = nullptr;
ImageHandle rainbow1282Image = nullptr;
ImageHandle rainbow1283Image = nullptr;
ImageHandle rainbow1284Image = nullptr;
ImageHandle rainbow641Image = nullptr;
ImageHandle rainbow1285Image = nullptr;
ImageHandle rainbow1286Image = nullptr;

// Rainbow pictures are opaque RGB on black, always drawn additively: filtered, not masked.
int load_rainbow_colour_images() {
    // Set ahead of the loads so that it is in force for them. load_rainbow_ring_images does not
    // set it itself and takes whatever setting it finds.
    set_auto_center_handles(true);
    rainbow1281Image = load_image("incbin::gfxrainbow/rainbow128.png", IMAGE_FILTERED);
    rainbow1282Image = load_image("incbin::gfxrainbow/rainbow128_red.png", IMAGE_FILTERED);
    rainbow1283Image = load_image("incbin::gfxrainbow/rainbow128_green.png", IMAGE_FILTERED);
    rainbow1284Image = load_image("incbin::gfxrainbow/rainbow128_blue.png", IMAGE_FILTERED);
    return 0;
}

int load_rainbow_ring_images() {
    rainbow641Image = load_image("incbin::gfxrainbow/rainbow64_trail.png", IMAGE_FILTERED);
    rainbow1285Image = load_image("incbin::gfxrainbow/rainbow128_shockwave.png", IMAGE_FILTERED);
    rainbow1286Image = load_image("incbin::gfxrainbow/rainbow128_glint.png", IMAGE_FILTERED);
    return 0;
}

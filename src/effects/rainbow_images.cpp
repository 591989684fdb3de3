#include "effects/rainbows.h"

ImageHandle rainbow1281Image = nullptr;
ImageHandle rainbow1282Image = nullptr;
ImageHandle rainbow1283Image = nullptr;
ImageHandle rainbow1284Image = nullptr;

int load_rainbow_colour_images() {
    rainbow1281Image = load_image("incbin::gfxrainbow/rainbow128.png", IMAGE_FILTERED);
    rainbow1282Image = load_image("incbin::gfxrainbow/rainbow128_red.png", IMAGE_FILTERED);
    rainbow1283Image = load_image("incbin::gfxrainbow/rainbow128_green.png", IMAGE_FILTERED);
    rainbow1284Image = load_image("incbin::gfxrainbow/rainbow128_blue.png", IMAGE_FILTERED);
    return 0;
}

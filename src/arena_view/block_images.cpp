#include "arena_view/block_images.h"

#include <string>

ImageHandle mousehandImage = nullptr;
ImageHandle ingameblock1Image_set1 = nullptr, ingameblock2Image_set1 = nullptr,
            ingameblock3Image_set1 = nullptr, ingameblock4Image_set1 = nullptr,
            ingameblock5Image_set1 = nullptr;
ImageHandle ingameblock1Image_set2 = nullptr, ingameblock2Image_set2 = nullptr,
            ingameblock3Image_set2 = nullptr, ingameblock4Image_set2 = nullptr,
            ingameblock5Image_set2 = nullptr;
ImageHandle ingameblock1Image_set3 = nullptr, ingameblock2Image_set3 = nullptr,
            ingameblock3Image_set3 = nullptr, ingameblock4Image_set3 = nullptr,
            ingameblock5Image_set3 = nullptr;
ImageHandle ingameblock1Image = nullptr, ingameblock2Image = nullptr, ingameblock3Image = nullptr,
            ingameblock4Image = nullptr, ingameblock5Image = nullptr;
ImageHandle ingameblock1ImageSpecial = nullptr, ingameblock2ImageSpecial = nullptr,
            ingameblock3ImageSpecial = nullptr, ingameblock4ImageSpecial = nullptr,
            ingameblock5ImageSpecial = nullptr;

constexpr int BLOCK_STRIP_CELLS = 150;  // cells of a block strip
constexpr int HAND_STRIP_CELLS = 16;    // cells of the hand strip

// One idle strip of a set and colour.
static ImageHandle load_block_strip(int set, int colour) {
    std::string path = "incbin::gfx/blocks/Set" + std::to_string(set) + "/block" +
                       std::to_string(colour) + "Idle.png";
    return load_strip(path, 64, 64, 0, BLOCK_STRIP_CELLS, IMAGE_FILTERED);
}

int load_hand_and_block_strips() {
    mousehandImage = load_strip("incbin::gfx/mousehand.png", 64, 64, 0, HAND_STRIP_CELLS, IMAGE_FILTERED);
    ImageHandle* order[] = {
        &ingameblock1Image_set1, &ingameblock2Image_set1, &ingameblock3Image_set1,
        &ingameblock4Image_set1, &ingameblock5Image_set1, &ingameblock1Image_set2,
        &ingameblock2Image_set2, &ingameblock3Image_set2, &ingameblock4Image_set2,
        &ingameblock5Image_set2, &ingameblock1Image_set3, &ingameblock2Image_set3,
        &ingameblock3Image_set3, &ingameblock4Image_set3,
    };
    for (int i = 0; i < 14; ++i) *order[i] = load_block_strip(1 + i / 5, 1 + i % 5);
    return 0;
}

ImageHandle current_block_strip(int colour) {
    switch (colour) {
        case 1: return ingameblock1Image;
        case 2: return ingameblock2Image;
        case 3: return ingameblock3Image;
        case 4: return ingameblock4Image;
        case 5: return ingameblock5Image;
        default: return nullptr;
    }
}

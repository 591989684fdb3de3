/*
 * Loads the caption pictures into global handles and finds them again by caption kind. One table
 * ties each kind to its file stem and its two handles; the loader walks it and the lookup indexes
 * it. Loading has to come first, as the handles are null until then.
 */
#include "arena_view/text_images.h"

#include <string>

ImageHandle arenabacklayerImage = nullptr;
ImageHandle textExcellentImage = nullptr, textExcellentBlurImage = nullptr;
ImageHandle textBonusImage = nullptr, textBonusBlurImage = nullptr;
ImageHandle textComboImage = nullptr, textComboBlurImage = nullptr;
ImageHandle textClearedImage = nullptr, textClearedBlurImage = nullptr;
ImageHandle textFailedImage = nullptr, textFailedBlurImage = nullptr;
ImageHandle textGlintImage = nullptr, textGlintBlurImage = nullptr;
ImageHandle textAreaImage = nullptr, textAreaBlurImage = nullptr;
ImageHandle textLevelImage = nullptr, textLevelBlurImage = nullptr;
ImageHandle textNoMoreMovesImage = nullptr, textNoMoreMovesBlurImage = nullptr;
ImageHandle textHighscoreImage = nullptr;

constexpr int TEXT_KINDS = 9;  // caption kinds 1..9

// Per kind: the file stem and the two handles.
struct TextKind {
    const char* stem;
    // Points at the global handle instead of copying it: the table is built while the handles are
    // still null, and the loader writes through these pointers.
    ImageHandle* sharp;
    ImageHandle* blurred;
};
// The row is the kind less one, so kind 4 reads row 3, cleared. Raising TEXT_KINDS without adding
// a row would leave null pointers for the loader to follow.
static const TextKind text_kinds[TEXT_KINDS] = {
    {"excellent", &textExcellentImage, &textExcellentBlurImage},
    {"bonus", &textBonusImage, &textBonusBlurImage},
    {"combo", &textComboImage, &textComboBlurImage},
    {"cleared", &textClearedImage, &textClearedBlurImage},
    {"failed", &textFailedImage, &textFailedBlurImage},
    {"glint", &textGlintImage, &textGlintBlurImage},
    {"area", &textAreaImage, &textAreaBlurImage},
    {"level", &textLevelImage, &textLevelBlurImage},
    {"nomoremoves", &textNoMoreMovesImage, &textNoMoreMovesBlurImage},
};

int load_text_and_back_layer_images() {
    arenabacklayerImage = load_image("incbin::gfx/ArenaBackLayer.png", IMAGE_DEFAULT);
    for (const TextKind& k : text_kinds) {
        const std::string base = std::string("incbin::gfx/texts/") + k.stem;
        *k.sharp = load_image(base + ".png", IMAGE_FILTERED);
        *k.blurred = load_image(base + "_blur.png", IMAGE_FILTERED);
    }
    textHighscoreImage = load_image("incbin::gfx/texts/highscore_text.png", IMAGE_FILTERED);
    return 0;
}

// True says only that the kind is in range; before loading, the pictures handed back are still
// null.
bool text_kind_pictures(int kind, ImageHandle& sharp, ImageHandle& blurred) {
    sharp = blurred = nullptr;
    if (kind < 1 || kind > TEXT_KINDS) return false;
    sharp = *text_kinds[kind - 1].sharp;
    blurred = *text_kinds[kind - 1].blurred;
    return true;
}

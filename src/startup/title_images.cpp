/*
 * Loads the title screen's pictures and keeps a current caption: three handles that refer to the
 * colour layers of one of four captions. The captions table ties each file stem to the addresses
 * of its handles, so loading fills the globals through it and selecting reads them back through
 * it. A caption selected before load_title_caption_images has run would give null handles.
 */
#include "startup/title_images.h"

#include <string>

ImageHandle bgImage = nullptr;
ImageHandle titleLogoImage = nullptr;
ImageHandle titleFlareImage = nullptr;
ImageHandle titleGalaxyImage = nullptr;

ImageHandle titleText01_rImage = nullptr, titleText01_gImage = nullptr, titleText01_bImage = nullptr;
ImageHandle titleText02_rImage = nullptr, titleText02_gImage = nullptr, titleText02_bImage = nullptr;
ImageHandle titleText03_rImage = nullptr, titleText03_gImage = nullptr, titleText03_bImage = nullptr;
ImageHandle titleText04_rImage = nullptr, titleText04_gImage = nullptr, titleText04_bImage = nullptr;
ImageHandle titleText_rImage = nullptr, titleText_gImage = nullptr, titleText_bImage = nullptr;

namespace {
constexpr int TITLE_CAPTIONS = 4;

// Per caption: its file stem and its three layer handles.
struct Caption {
    const char* stem;
    ImageHandle* red;
    ImageHandle* green;
    ImageHandle* blue;
};
// Holds addresses rather than handles, since the images are still null when the table is built.
const Caption captions[TITLE_CAPTIONS] = {
    {"itwas", &titleText01_rImage, &titleText01_gImage, &titleText01_bImage},
    {"twenty", &titleText02_rImage, &titleText02_gImage, &titleText02_bImage},
    {"yearsago", &titleText03_rImage, &titleText03_gImage, &titleText03_bImage},
    {"today", &titleText04_rImage, &titleText04_gImage, &titleText04_bImage},
};
}  // namespace

void load_title_screen_images() {
    bgImage = load_image("incbin::gfxrainbow/testbg.png", IMAGE_DEFAULT);
    titleLogoImage = load_image("incbin::gfxrainbow/titlelogo512256.png", IMAGE_FILTERED);
    titleFlareImage = load_image("incbin::gfxrainbow/titleflare256.png", IMAGE_FILTERED);
    titleGalaxyImage = load_image("incbin::gfxrainbow/titlegalaxy.png", IMAGE_DEFAULT);
}

void load_title_caption_images() {
    for (const Caption& c : captions) {
        // The stem "itwas" leads to itwas_r.png, itwas_g.png and itwas_b.png.
        const std::string base = std::string("incbin::gfx/title/") + c.stem;
        *c.red = load_image(base + "_r.png", IMAGE_FILTERED);
        *c.green = load_image(base + "_g.png", IMAGE_FILTERED);
        *c.blue = load_image(base + "_b.png", IMAGE_FILTERED);
    }
    // Has to follow the loop, which sets the handles copied here.
    titleText_rImage = titleText01_rImage;
    titleText_gImage = titleText01_gImage;
    titleText_bImage = titleText01_bImage;
}

bool select_title_caption(int n) {
    // Captions count from 1 and the table from 0: n = 4 reads captions[3], while 0 and 5 are
    // turned away before indexing.
    if (n < 1 || n > TITLE_CAPTIONS) return false;
    const Caption& c = captions[n - 1];
    titleText_rImage = *c.red;
    titleText_gImage = *c.green;
    titleText_bImage = *c.blue;
    return true;
}

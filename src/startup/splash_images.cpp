/*
 * Loads the start-up pictures into global handles, running one loading-screen step between the
 * splash pictures and the cursor.
 */
#include "startup/splash_images.h"

#include "startup/display_modes.h"

ImageHandle titleEarthImage = nullptr;
ImageHandle splash_tarnwickImage = nullptr;
ImageHandle splash_zazedaImage = nullptr;
// text_cursor_Image is defined with the profile list that draws it.

void load_splash_images_and_fade_in() {
    set_auto_center_handles(true);
    titleEarthImage = load_image("incbin::gfxrainbow/titleearth.png", IMAGE_DEFAULT);
    splash_tarnwickImage = load_image("incbin::gfx/splash/tarnwicksplash.png", IMAGE_DEFAULT);
    splash_zazedaImage = load_image("incbin::gfx/splash/zazeda_800_600.png", IMAGE_DEFAULT);
    // Screen 1 is splash_zazedaImage, so this call has to come after that picture's load.
    Poll_Loading_Screen(1, 100);
    text_cursor_Image = load_image("incbin::gfx/fonts/text_cursor.png", IMAGE_FILTERED);
}

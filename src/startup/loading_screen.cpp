// The splash fade of the start-up (declared in display_modes.h).
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "startup/display_modes.h"
#include "startup/splash_images.h"

namespace {
constexpr int SPLASH_FRAMES = 31;          // frames one fade shows
constexpr int FADE_IN = 100;               // mode: alpha rises from 0
constexpr int FADE_OUT = 200;              // mode: alpha falls from 1
constexpr float FADE_STEP = 1.0f / 30.0f;  // alpha change per frame, a 32-bit float
}  // namespace

int Poll_Loading_Screen(int image, int mode) {
    float alpha = mode == FADE_OUT ? 1.0f : 0.0f;
    for (int frame = 0; frame < SPLASH_FRAMES; ++frame) {
        set_clear_color(0, 0, 0);
        clear_frame();
        set_alpha(alpha);
        set_rotation(0);
        set_blend(Blend::alpha);
        set_scale(1, 1);
        if (image == 1) draw_image(splash_zazedaImage, 400, 300);
        if (image == 2) draw_image(splash_tarnwickImage, 400, 300);
        present_frame();
        if (mode == FADE_IN) {
            alpha += FADE_STEP;
            if (alpha > 1.0f) alpha = 1.0f;
        }
        if (mode == FADE_OUT) {
            alpha -= FADE_STEP;
            if (alpha < 0.0f) alpha = 0.0f;
        }
    }
    return 0;
}

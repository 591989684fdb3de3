/*
 * Two start calls choose a direction, and Fade_Update, run once a frame, steps the target and then
 * eases the drawn opacity after it.
 */
#include "flow/white_fade.h"

#include "common/easing.h"
#include "platform/video/draw.h"

int32_t fade_direction = 0;
float fade_targ_val = 0.0f;
float fade_cur_val = 0.0f;
ImageHandle FadeWhiteImage = nullptr;

int load_white_fade_image() {
    FadeWhiteImage = load_image("incbin::gfx/fade/fadewhite.png", IMAGE_DEFAULT);
    return 0;
}

int Fade_Start_Fade_To_White() {
    fade_direction = 1;
    fade_targ_val = 0.0f;
    fade_cur_val = 0.0f;
    return 0;
}

int Fade_Start_Fade_Back_To_Normal() {
    fade_direction = 2;
    return 0;
}

int Fade_Update() {
    if (fade_direction == 1) {
        // From 0 the rise takes 143 frames: 142 x 0.007 is 0.994, and the next step passes 1.
        fade_targ_val += FADE_RISE_STEP;
        if (fade_targ_val > 1.0f) {
            fade_targ_val = 1.0f;
            fade_direction = 0;
        }
    }
    if (fade_direction == 2) {
        fade_targ_val -= FADE_FALL_STEP;
        if (fade_targ_val < 0.0f) {
            fade_targ_val = 0.0f;
            fade_direction = 0;
        }
    }
    // Runs while idle too: when the target stops, the drawn opacity is still behind and needs more
    // frames to catch up.
    fade_cur_val = Lerp(fade_cur_val, fade_targ_val, FADE_EASE);
    if (fade_cur_val > FADE_DRAW_ABOVE) {
        set_blend(Blend::alpha);
        set_rotation(0.0f);
        set_scale(1.0f, 1.0f);
        set_alpha(fade_cur_val);
        draw_image(FadeWhiteImage, 400.0f, 300.0f, 0);
    }
    return 0;
}

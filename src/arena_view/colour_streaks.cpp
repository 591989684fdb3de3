/*
 * Loads three pictures and zeroes the parallel tables in which one index stands for one streak
 * slot. The single start-up function does both, and nothing here moves or draws a streak.
 */
#include "arena_view/colour_streaks.h"

ImageHandle rgb_r_Image = nullptr, rgb_g_Image = nullptr, rgb_b_Image = nullptr;
int32_t transition_rate = 4;
int32_t transition_counter = 0;

float rgb_effect_x[RGB_EFFECT_MAX];
float rgb_effect_y[RGB_EFFECT_MAX];
float rgb_effect_x_dir[RGB_EFFECT_MAX];
float rgb_effect_y_dir[RGB_EFFECT_MAX];
float rgb_effect_angle[RGB_EFFECT_MAX];
float rgb_effect_speed[RGB_EFFECT_MAX];
float rgb_effect_scale[RGB_EFFECT_MAX];
int32_t rgb_effect_lifetime[RGB_EFFECT_MAX];
uint8_t rgb_effect_color[RGB_EFFECT_MAX];
float rgb_effect_alpha[RGB_EFFECT_MAX];
float rgb_effect_alpha_targ[RGB_EFFECT_MAX];
uint8_t rgb_effect_part_active[RGB_EFFECT_MAX];

int load_colour_streak_pictures_and_slots() {
    // Has to come before the three loads so that the pictures come out centred. It is not switched
    // back here, so the setting outlives this step.
    set_auto_center_handles(true);
    rgb_r_Image = load_image("incbin::gfx/rgb/rgb_r.png", IMAGE_FILTERED);
    rgb_g_Image = load_image("incbin::gfx/rgb/rgb_g.png", IMAGE_FILTERED);
    rgb_b_Image = load_image("incbin::gfx/rgb/rgb_b.png", IMAGE_FILTERED);
    for (int i = 0; i < RGB_EFFECT_MAX; ++i) {
        rgb_effect_x[i] = rgb_effect_y[i] = 0.0f;
        rgb_effect_x_dir[i] = rgb_effect_y_dir[i] = 0.0f;
        rgb_effect_angle[i] = rgb_effect_speed[i] = rgb_effect_scale[i] = 0.0f;
        rgb_effect_lifetime[i] = 0;
        rgb_effect_color[i] = 0;
        rgb_effect_alpha[i] = rgb_effect_alpha_targ[i] = 0.0f;
        // With the flag at 0 the slot counts as free, whatever its other entries hold.
        rgb_effect_part_active[i] = 0;
    }
    return 0;
}

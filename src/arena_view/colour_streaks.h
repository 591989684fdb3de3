// The colour streaks of the dimension change: three glowing arc pictures and a pool of
// 40 streak slots. They are made at start-up and kept; no screen of the game shows a
// streak, so the slots stay free for the whole run.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr int RGB_EFFECT_MAX = 40;  // streak slots

extern ImageHandle rgb_r_Image, rgb_g_Image, rgb_b_Image;  // colour codes 0, 1, 2
extern int32_t transition_rate;     // spawn interval; 4 at start
extern int32_t transition_counter;  // spawner call count; 0 at start

extern float rgb_effect_x[RGB_EFFECT_MAX];
extern float rgb_effect_y[RGB_EFFECT_MAX];
extern float rgb_effect_x_dir[RGB_EFFECT_MAX];
extern float rgb_effect_y_dir[RGB_EFFECT_MAX];
extern float rgb_effect_angle[RGB_EFFECT_MAX];
extern float rgb_effect_speed[RGB_EFFECT_MAX];
extern float rgb_effect_scale[RGB_EFFECT_MAX];
extern int32_t rgb_effect_lifetime[RGB_EFFECT_MAX];
extern uint8_t rgb_effect_color[RGB_EFFECT_MAX];
extern float rgb_effect_alpha[RGB_EFFECT_MAX];
extern float rgb_effect_alpha_targ[RGB_EFFECT_MAX];
extern uint8_t rgb_effect_part_active[RGB_EFFECT_MAX];

// Start-up step: "gfx/rgb/rgb_r.png", "rgb_g.png", "rgb_b.png" (filtered, centred), then
// the twelve slot tables, every entry 0. Returns 0.
int load_colour_streak_pictures_and_slots();

// The white fade: a full-screen white picture laid over the title screen and the game
// screen. Its target opacity rises toward white by a fixed step per frame (a game starts,
// the closing sequence begins) or falls back (a level starts, the closing scene takes
// over); the drawn opacity follows the target a tenth of the way each frame.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr float FADE_RISE_STEP = 0.007f;  // target step toward white, per frame
constexpr float FADE_FALL_STEP = 0.013f;  // target step back, per frame
constexpr float FADE_EASE = 0.1f;         // share of the gap the drawn opacity covers
constexpr float FADE_DRAW_ABOVE = 0.01f;  // nothing is drawn at this opacity or below

extern int32_t fade_direction;  // 0 idle, 1 rising toward white, 2 falling back
extern float fade_targ_val;     // the target opacity, 0..1
extern float fade_cur_val;      // the drawn opacity
extern ImageHandle FadeWhiteImage;  // 800 x 600 plain white

// Start-up block: "gfx/fade/fadewhite.png" with the default flags. Returns 0.
int load_white_fade_image();
// A rise from clear: direction 1, target and drawn opacity 0. Returns 0.
int Fade_Start_Fade_To_White();
// A fall from wherever the target stands: direction 2. Returns 0.
int Fade_Start_Fade_Back_To_Normal();
// One frame: steps the target (held at exactly 1 once a rise passes 1, at exactly 0 once
// a fall passes 0, the fade then idle), eases the drawn opacity, and while that is above
// 0.01 draws the white picture at (400, 300) in alpha blend. Returns 0.
int Fade_Update();

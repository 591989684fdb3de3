// The scores of a game (64-bit): the running score, the score on screen counting up
// toward it and the current level's own points; the score digits that rock and pulse,
// and the score twirl that grows and turns behind the score after a large area.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr int64_t SCORE_COUNT_STEP = 1000;         // count-up per frame
constexpr int64_t SCORE_COUNT_FAST_STEP = 10000;   // count-up per frame while far behind
constexpr int64_t SCORE_COUNT_FAST_GAP = 500000;   // "far behind": more than this

extern int64_t score_Current_Level;       // the running score
extern int64_t score_Current_Level_Show;  // the score as shown, counting up toward it
extern int64_t score_One_Level_Only;      // points of the current level from Score_Add_Score

extern int32_t score_anim_sin_rot;           // digit rocking phase, degrees
extern float score_anim_sin_glow_opacity;    // digit pulse phase, degrees

extern int32_t score_twirl_active;
extern float score_twirl_rot_val;
extern float score_twirl_rot_speed;
extern float score_twirl_scale;
extern float score_twirl_scale_add;
extern float score_twirl_maxsize;
extern float score_twirl_alpha;
extern int32_t score_twirl_alpha_direction;  // 0 fading in, 1 fading out
extern int32_t score_twirl_framecounter;

extern ImageHandle scorefontsImage;  // 20 cells: digits 0..9, then their glows
extern ImageHandle twirlScoreImage;  // the spiral behind the score

// Start-up steps: the score digit strip, and the score twirl.
int load_score_digit_image();
int load_score_twirl_image();

// Adds points (widened, sign kept) to the running and level scores; an area of more than
// 4 blocks (re)starts the twirl. Returns 0.
int Score_Add_Score(int32_t points, int32_t areaBlocks);
// One frame of the digit phases, the count-up and the twirl. Returns 0.
int Score_Update_anims();
// Draws score with "," separators from x (first digit at x + 24), centred on y, the twirl
// behind it while it runs. Leaves additive blend set. Returns 0.
int Score_Draw(int x, int y, int64_t score);
// Draws value as plain digits, digit i centred at (x + 24 i, y), the pulse times alpha.
int Font_Draw_Numbers(int x, int y, int64_t value, float alpha);

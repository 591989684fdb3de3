// The progress meter: degrees of a circle, 0 to 360; 360 is the level goal. Met tasks
// add a per-level gain per exploded block; the shown value follows a degree per frame
// after a hold, the drawn value eases after it. A full meter shakes, and a spiral turns
// behind it while an earth picture fades in over it.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

constexpr int PROGRESS_FULL = 360;          // degrees of a full meter: the level goal
constexpr int PROGRESS_HOLD_FRAMES = 15;    // hold after every add

extern int32_t progressBar_Real_Value;       // the level's progress, degrees
extern int32_t progressBar_Show_Value;       // the shown value
extern float progressBar_Draw_Value;         // the drawn value
extern int32_t progressBar_Delay_Anim_Frames;  // the hold before the shown value moves
extern float progressBar_targ_sin;           // shake amplitude target, px
extern float progressBar_cur_sin;            // shake amplitude, px
extern float progressBar_sin;                // shake phase, degrees
extern int32_t progressBar_sin_timer;        // shake countdown
extern int32_t meter_twirl_on;               // 1 while the spiral runs
extern int32_t meter_twirlrotate;            // spiral rotation, whole degrees
extern float meter_scale;                    // spiral scale
extern float meter_opacity;                  // spiral opacity
extern float meter_earth_opacity;            // earth picture opacity
extern float progressBar;                    // the linear bar the game does not use, 0..100

extern ImageHandle twirl1Image;       // the spiral
extern ImageHandle meterBubbleImage;  // the glass bubble
extern ImageHandle meterColorImage;   // light-blue upper half disc
extern ImageHandle meterBlackImage;   // black upper half disc
extern ImageHandle meterEarthImage;   // the earth

// Start-up steps: the spiral (default flags), then bubble, colour, black, earth (filtered).
int load_meter_twirl_image();
int load_meter_images();

// A met task of n blocks: the hold restarts and the real value rises at once; reaching
// 360 caps it, starts the level goal and the shake. Returns 0.
int Progress_Bubble_Add(int n);
// One frame of the shake, the hold, the shown and drawn values and the spiral. Returns 0.
int Progress_Bubble_Update();
// Draws the meter at (x, y) with value degrees filled clockwise from the top. Leaves
// alpha blend, rotation 0, scale 1 and alpha 1. Returns 0.
int Progress_Bubble_Draw(float x, float y, float value);
// Target amplitude 9 for 50 frames. Returns 0.
int Progress_Bubble_Init_Shake();
// The linear bar, not called by the game. Each returns 0.
int Progress_Bar_Draw(int x, int y);
int Progress_Bar_Inc_Success(int n);
int Progress_Bar_Dec_Failure(int n);

// The glow around the painted group: a light band outside every open side of a painted
// cell and a corner piece at every outer corner of the outline. It waits 10 frames, fades
// in, pulses while held and fades out; it reads the painted-cell table every frame and
// outlines whatever is painted at that moment.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

extern int32_t blocks_glow_active;          // 1: the glow is drawn
extern int32_t blocks_glow_fade_direction;  // 0 none, 1 fading in, 2 fading out
extern int32_t blocks_glow_delay;           // frames before the fade acts
extern float blocks_glow_alpha;             // base opacity, 0..0.7
extern float blocks_glow_sin1;              // slow pulse phase, degrees; never reset
extern float blocks_glow_sin2;              // fast pulse phase, degrees; never reset

constexpr int OUTLINE_TABLE_SIZE = 90;  // entries of each outline-tile table
// Tile number, column and row of the tiles of an outline around the painted cells; made at
// start-up and kept, all 0: nothing in the game traces an outline into them.
extern int32_t Outline_Blocks_Tilenum[OUTLINE_TABLE_SIZE];
extern int32_t Outline_Blocks_X[OUTLINE_TABLE_SIZE];
extern int32_t Outline_Blocks_Y[OUTLINE_TABLE_SIZE];

// Bands above, right, below, left of a cell; corners top-right, bottom-right,
// bottom-left, top-left.
extern ImageHandle glow1_Image, glow2_Image, glow3_Image, glow4_Image;
extern ImageHandle glow5_Image, glow6_Image, glow7_Image, glow8_Image;

// Start-up step: "gfx/glow/glow1.png" .. "glow8.png" with the default flags. Returns 0.
int load_glow_images();

// On, fading in after a 10-frame delay, the alpha as it is. Returns 0.
int Outline_Glow_FadeIn();
// Fading out; nothing else changes. Returns 0.
int Outline_Glow_FadeOut();
// Off at once: not active, alpha 0, no fade; the delay and the phases stay. Returns 0.
int Outline_Clear();
// One frame: the delay, the fade, the pulse phases. Returns 0.
int Outline_Glow_Update_Anim();
// Draws the glow, while on, with the board's corner at (x, y). Leaves additive blend,
// rotation 0, scale 1 and the glow's alpha set. Returns 0.
int Outline_Draw_Glow(int x, int y);
// 1 when (x, y) is a board cell and painted, else 0 (off the board counts as unpainted).
int Outline_Is_Painted_Block(int x, int y);

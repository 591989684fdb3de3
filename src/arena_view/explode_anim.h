// Explosion sprites: a bright additive flash over every exploded cell that grows, turns
// and fades. The sprites ripple back along the painted path from its last cell; the
// moment a sprite starts, its cell throws a spark burst and the next block-explosion
// sample plays. The arena rules start them; the game loop advances and draws them while
// the game screen is drawn.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"
#include "platform/video/image.h"

extern int32_t arenaGrid_Explode_Anim_On[ARENA_TABLE_X][ARENA_TABLE_Y];     // 1 waiting or running
extern int32_t arenaGrid_Explode_Anim_Delay[ARENA_TABLE_X][ARENA_TABLE_Y];  // frames to the first
extern int32_t arenaGrid_Explode_Anim_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];  // frames run, 1 first
extern float arenaGrid_Explode_Anim_Opacity[ARENA_TABLE_X][ARENA_TABLE_Y];  // 0..1
extern float arenaGrid_Explode_Anim_Rotate[ARENA_TABLE_X][ARENA_TABLE_Y];   // degrees, never wrapped
extern float arenaGrid_Explode_Anim_Scale[ARENA_TABLE_X][ARENA_TABLE_Y];    // 0..1.2

extern ImageHandle ingameblock_explosion_Image;  // the flash, 64 x 64 on black

// Start-up step: "gfx/blocks/block_explosion.png" with the default flags. Returns 0.
int load_explosion_image();

// Every sprite off: on, delay, frame, rotation, opacity 0, scale 0.2. Returns 0.
int InitArena_Explode_Anim();
// A sprite on every cell whose explode colour is above 0 (board order, one random angle
// 0..90 each), then the trail delays; other cells keep what they run. Returns 0.
int Arena_Explode_Anim_Init_Exploded_Area();
// The trail walked from its last entry back: the i-th from the end waits i x max(8, 14 - i)
// frames (0, 13, 24, 33, 40, 45, 48, 56, 64, ...). No entries, no delays. Returns 0.
int Arena_Explode_Set_Delays_From_Trail();
// One frame of every waiting or running sprite; a sprite's first frame starts its cell's
// burst (the small one for groups of 3 or fewer) and the block sound. Returns 0.
int Arena_Explode_Anim_Update();
// Draws every sprite that is on, bottom row first, with the board's corner at (x0, y0).
// Leaves the drawing state as the last sprite set it. Returns 0.
int Draw_Explode_AnimArena(int x0, int y0);

// Explosion sprites of the board cells: the tables the rules start and the presentation
// animates and draws.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

extern int32_t arenaGrid_Explode_Anim_On[ARENA_TABLE_X][ARENA_TABLE_Y];     // 1 = active
extern int32_t arenaGrid_Explode_Anim_Delay[ARENA_TABLE_X][ARENA_TABLE_Y];  // frames to start
extern int32_t arenaGrid_Explode_Anim_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];  // frame count
extern float arenaGrid_Explode_Anim_Opacity[ARENA_TABLE_X][ARENA_TABLE_Y];  // 0..1
extern float arenaGrid_Explode_Anim_Rotate[ARENA_TABLE_X][ARENA_TABLE_Y];   // degrees
extern float arenaGrid_Explode_Anim_Scale[ARENA_TABLE_X][ARENA_TABLE_Y];

// Every sprite off: on, delay, frame, rotation, opacity 0, scale 0.2. Returns 0.
int InitArena_Explode_Anim();
// A sprite on every exploded cell (board order, rotation a random 0..90 each), then start
// delays staggered along the trail from its last entry back: the k-th from the end waits
// k x max(8, 14 - k) frames. Returns 0.
int Arena_Explode_Anim_Init_Exploded_Area();
// One frame of the sprites (presentation; does nothing until it is built). Returns 0.
int Arena_Explode_Anim_Update();

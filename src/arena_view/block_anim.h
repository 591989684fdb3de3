// Block animations of the board: per cell the current strip cell, the animation played
// (1 idle back-and-forth over 0..29, 2 bounce, 3 highlight, 4 and 5 the one-shots of a
// block left by a paint step along a row or a column) and the idle direction.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

extern int32_t arenaGrid_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];
extern int32_t arenaGrid_AnimState[ARENA_TABLE_X][ARENA_TABLE_Y];
extern int32_t arenaGrid_AnimDirection[ARENA_TABLE_X][ARENA_TABLE_Y];

// On an ordinary block: animation state, direction 0 and the animation's first strip
// cell (1: 0, 2: 30, 3: 60, 4: 90, 5: 120, other: 0). A special block is left alone.
int Arena_start_block_anim(int x, int y, int state);
// Measures the group of (x, y) with the flood fill and starts animation 2 on every cell
// it marked; a lone block gets none. Returns 0.
int AnimAllBlocksInTheArea(int x, int y);
// Animation 3 on every painted cell. Returns 0.
int Start_Painted_Area_Shake_Effect();

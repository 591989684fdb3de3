// Flying blocks: a copy of the exploded group, as whole blocks in their colours, that
// sways sideways in a quickly dying swing and then rises off the screen as one rigid
// group. One group at a time: a new explosion replaces the group in flight.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

// Colour of the block seen leaving the cell, 0 none.
extern int32_t arenaGrid_Flying[ARENA_TABLE_X][ARENA_TABLE_Y];
extern int32_t flying_Blocks_Active;       // 1 while the group is shown
extern int32_t flying_Blocks_Counter;      // frames since the start, 1 in the first update
extern float flying_Blocks_Sin1;           // swing phase, degrees
extern float flying_Blocks_Sin1_Mul;       // swing amplitude, px
extern int32_t flying_Blocks_XOfs;         // sideways offset of the group, px
extern int32_t flying_Blocks_YOfs;         // vertical offset, 0 or negative
extern float flying_Blocks_Y_Fly_Speed;    // rising speed, px a frame

// Copies every cell's explode colour into arenaGrid_Flying, zeros included. Returns 0.
int Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid();
// Active, counter 0, phase 0, amplitude 20, speed 0, both offsets 0. Returns 0.
int Start_Flying_Blocks();
// One frame of the motion while active; the update that takes the counter past 220
// switches the group off. Returns 0.
int Update_Flying_Blocks();
// Draws the group with the board's corner at (x0, y0) plus the group's offsets, bottom
// row first, cell 0 of each colour's current strip at full opacity. Returns 0.
int DrawArena_Flying_Blocks(float x0, float y0);

// Flying blocks: the exploded group's blocks leaving the board.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

// Colour of the block seen leaving the cell, 0 none.
extern int32_t arenaGrid_Flying[ARENA_TABLE_X][ARENA_TABLE_Y];

// Copies every cell's explode colour into arenaGrid_Flying. Returns 0.
int Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid();
// Starts the flying-blocks effect (presentation; does nothing until it is built). Returns 0.
int Start_Flying_Blocks();

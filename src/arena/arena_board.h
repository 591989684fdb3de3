// The board: 8 columns by 10 rows of blocks. Every per-cell table has 10 x 12 entries
// indexed [x][y], of which x 0..7 and y 0..9 are the board.
#pragma once
#include <cstdint>

constexpr int ARENA_WIDTH = 8;         // columns on the board
constexpr int ARENA_HEIGHT = 10;       // rows on the board
constexpr int ARENA_TABLE_X = 10;      // first index extent of every per-cell table
constexpr int ARENA_TABLE_Y = 12;      // second index extent of every per-cell table

// Block colour per cell: 0 empty, 1..5 a colour.
extern int32_t arenaGrid[ARENA_TABLE_X][ARENA_TABLE_Y];
// 1 where the block is a special block.
extern int32_t arenaGrid_Special[ARENA_TABLE_X][ARENA_TABLE_Y];

#include "arena/arena_board.h"

int32_t arenaGrid[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Special[ARENA_TABLE_X][ARENA_TABLE_Y];

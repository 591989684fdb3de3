#include "arena_view/flying_blocks.h"

int32_t arenaGrid_Flying[ARENA_TABLE_X][ARENA_TABLE_Y];

int Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_Flying[x][y] = arenaGrid_ExplodeColor[x][y];
    return 0;
}

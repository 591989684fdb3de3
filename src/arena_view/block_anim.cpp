/*
 * Starts block animations by writing a cell's state, direction and first strip cell, which
 * DrawArena then shows and steps. The two group starters select cells by flood-fill mark or paint
 * mark and hand them to the single-cell starter.
 */
#include "arena_view/block_anim.h"

#include "arena/arena_group.h"

int32_t arenaGrid_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_AnimState[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_AnimDirection[ARENA_TABLE_X][ARENA_TABLE_Y];

int Arena_start_block_anim(int x, int y, int state) {
    // A special block uses the same frame table for its own loop over 0..28, which a start value
    // such as 60 would disturb.
    if (arenaGrid_Special[x][y] != 0) return 0;
    arenaGrid_AnimState[x][y] = state;
    arenaGrid_AnimDirection[x][y] = 0;
    int first = 0;
    if (state >= 1 && state <= 5) first = (state - 1) * 30;
    arenaGrid_Frame[x][y] = first;
    return 0;
}

int AnimAllBlocksInTheArea(int x, int y) {
    g_totalBlocks = 0;
    g_blockColor = arenaGrid[x][y];
    // Marks left from an earlier count would make the loop below animate blocks outside this
    // group.
    ClearArena_Counted();
    Sub_CalcAreaSizeInBlocks(x, y);
    for (int row = 0; row < ARENA_HEIGHT; ++row)
        for (int col = 0; col < ARENA_WIDTH; ++col)
            if (arenaGrid_Counted[col][row] == 1) Arena_start_block_anim(col, row, 2);
    return 0;
}

int Start_Painted_Area_Shake_Effect() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x)
            if (arenaGrid_PaintedArea[x][y] == 1) Arena_start_block_anim(x, y, 3);
    return 0;
}

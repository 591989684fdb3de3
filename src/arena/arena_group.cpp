/*
 * Measures same-colour groups, counts and empties painted cells, and keeps the stroke's trail as a
 * stack. The fill passes its colour and running count through globals, so one measurement must
 * finish before another starts. Exploding reads the painted marks and moves each colour from the
 * board to the explode and particle tables.
 */
#include "arena/arena_group.h"

#include <string>

#include "arena/arena_board.h"
#include "platform/video/draw.h"

int32_t g_blockColor = 0;
int32_t g_totalBlocks = 0;
int32_t Trail_Table_X[TRAIL_TABLE_SIZE];
int32_t Trail_Table_Y[TRAIL_TABLE_SIZE];
int32_t Trail_Block_Count = 0;

int CalcAreaSizeInBlocks(int x, int y) {
    g_totalBlocks = 0;
    g_blockColor = arenaGrid[x][y];
    // The marks must be cleared before the fill starts, since it enters unmarked cells only.
    ClearArena_Counted();
    Sub_CalcAreaSizeInBlocks(x, y);
    return g_totalBlocks;
}

// Counts, marks and enters one neighbour when it is unmarked and of the fill's colour.
static void fill_enter(int x, int y) {
    // Marking before recursing ends the fill: each cell is entered at most once. For a pair, the
    // start enters its neighbour (1), the neighbour enters the start (2), and nothing is left to
    // enter.
    if (arenaGrid_Counted[x][y] == 0 && arenaGrid[x][y] == g_blockColor) {
        g_totalBlocks++;
        arenaGrid_Counted[x][y] = 1;
        Sub_CalcAreaSizeInBlocks(x, y);
    }
}

int Sub_CalcAreaSizeInBlocks(int x, int y) {
    if (y > 0) fill_enter(x, y - 1);
    if (x < ARENA_WIDTH - 1) fill_enter(x + 1, y);
    if (y < ARENA_HEIGHT - 1) fill_enter(x, y + 1);
    if (x > 0) fill_enter(x - 1, y);
    return 0;
}

int CalculateArenaPaintedArea() {
    int count = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x)
            if (arenaGrid_PaintedArea[x][y] == 1) count++;
    return count;
}

int ExplodeArenaPaintedArea() {
    int count = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_PaintedArea[x][y] == 1) {
                // Both copies must be made before the cell is emptied. A second call with the same
                // marks would copy 0 over them.
                arenaGrid_ExplodeColor[x][y] = arenaGrid[x][y];
                arenaGrid_ParticleColor[x][y] = arenaGrid[x][y];
                arenaGrid[x][y] = 0;
                count++;
            }
        }
    }
    return count;
}

int Trail_Init() {
    for (int i = 0; i <= TRAIL_MAX_BLOCKS; ++i) {
        Trail_Table_X[i] = 0;
        Trail_Table_Y[i] = 0;
    }
    Trail_Block_Count = 0;
    return 0;
}

int Trail_Add_BlockPosition(int x, int y) {
    // When the trail is full, a further position is dropped without notice.
    if (Trail_Block_Count < TRAIL_MAX_BLOCKS) {
        Trail_Table_X[Trail_Block_Count] = x;
        Trail_Table_Y[Trail_Block_Count] = y;
        Trail_Block_Count++;
    }
    return 0;
}

int Trail_Delete_BlockPosition(int, int) {
    // Only the count shrinks; the old coordinates stay in the tables until the next add overwrites
    // them.
    if (Trail_Block_Count > 0) Trail_Block_Count--;
    return 0;
}

int trail_debug_draw() {
    for (int i = 0; i < Trail_Block_Count; ++i) {
        draw_debug_text(std::to_string(Trail_Table_X[i]), 10.0f, 16.0f * i);
        draw_debug_text(std::to_string(Trail_Table_Y[i]), 30.0f, 16.0f * i);
    }
    draw_debug_text(std::to_string(Trail_Block_Count), 50.0f, 0.0f);
    return 0;
}

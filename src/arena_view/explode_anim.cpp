#include "arena_view/explode_anim.h"

#include "arena/arena_group.h"
#include "platform/chance.h"

int32_t arenaGrid_Explode_Anim_On[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Explode_Anim_Delay[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Explode_Anim_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Opacity[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Rotate[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Scale[ARENA_TABLE_X][ARENA_TABLE_Y];

constexpr float EXPLODE_START_SCALE = 0.2f;  // scale of a sprite when it starts
constexpr int EXPLODE_FIRST_STEP = 14;       // delay step of the last trail entry
constexpr int EXPLODE_MIN_STEP = 8;          // the step's floor

int InitArena_Explode_Anim() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid_Explode_Anim_On[x][y] = 0;
            arenaGrid_Explode_Anim_Delay[x][y] = 0;
            arenaGrid_Explode_Anim_Frame[x][y] = 0;
            arenaGrid_Explode_Anim_Rotate[x][y] = 0.0f;
            arenaGrid_Explode_Anim_Opacity[x][y] = 0.0f;
            arenaGrid_Explode_Anim_Scale[x][y] = EXPLODE_START_SCALE;
        }
    }
    return 0;
}

int Arena_Explode_Anim_Init_Exploded_Area() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_ExplodeColor[x][y] > 0) {
                arenaGrid_Explode_Anim_On[x][y] = 1;
                arenaGrid_Explode_Anim_Delay[x][y] = 0;
                arenaGrid_Explode_Anim_Frame[x][y] = 0;
                arenaGrid_Explode_Anim_Opacity[x][y] = 0.0f;
                arenaGrid_Explode_Anim_Rotate[x][y] = static_cast<float>(rand_int(0, 90));
                arenaGrid_Explode_Anim_Scale[x][y] = EXPLODE_START_SCALE;
            }
        }
    }
    for (int k = 0; k < Trail_Block_Count; ++k) {
        int i = Trail_Block_Count - 1 - k;
        int step = EXPLODE_FIRST_STEP - k;
        if (step < EXPLODE_MIN_STEP) step = EXPLODE_MIN_STEP;
        arenaGrid_Explode_Anim_Delay[Trail_Table_X[i]][Trail_Table_Y[i]] = k * step;
    }
    return 0;
}

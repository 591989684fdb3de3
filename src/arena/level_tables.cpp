/*
 * Turns a level number into four difficulty values. create_level_tables has to run first because
 * it sets the level count that bounds both the filling loops and the getters; Init_Level_Structure
 * then fills the tables, and Set_Difficulty_Level publishes one level's values. The task bounds
 * are worked out directly and do not depend on the tables.
 */
#include "arena/level_tables.h"

#include <cmath>

#include "common/game_globals.h"

int32_t MAX_TOTAL_LEVELS = 0;
int32_t levels_progress_add[LEVEL_TABLE_SIZE];
int32_t levels_special_block_every[LEVEL_TABLE_SIZE];

constexpr float PROGRESS_ADD_STEP = 0.8f;      // fall of the meter gain per level
constexpr float PROGRESS_ADD_FLOOR = 3.0f;     // lowest meter gain
constexpr float PROGRESS_ADD_LEVEL_1 = 13.0f;  // meter gain of level 1
// Meter gain of the first level of dimensions 2..11 (index = dimension - 1).
constexpr float DIMENSION_START_GAIN[MAX_DIMENSIONS] = {0, 8, 7, 5, 5, 12, 11, 10, 6, 5, 4};

int create_level_tables() {
    MAX_TOTAL_LEVELS = MAX_STAGES * MAX_DIMENSIONS;
    for (int i = 0; i < LEVEL_TABLE_SIZE; ++i) {
        levels_progress_add[i] = 0;
        levels_special_block_every[i] = 0;
    }
    return 0;
}

int Init_Level_Structure() {
    Init_Progress_Add_Per_Block();
    Init_Special_Block_Every();
    return 0;
}

// The gain v keeps its fraction from level to level and only the stored entry is rounded down.
// Levels 1 to 5 run 13, 12.2, 11.4, 10.6, 9.8 and store 13, 12, 11, 10, 9; level 6 opens dimension
// 2 and restarts at 8.
int Init_Progress_Add_Per_Block() {
    const int last = MAX_TOTAL_LEVELS;
    float v = 0.0f;
    for (int level = 1; level <= last && level < LEVEL_TABLE_SIZE - 1; ++level) {
        v = v - PROGRESS_ADD_STEP;
        if (!(v >= PROGRESS_ADD_FLOOR)) v = PROGRESS_ADD_FLOOR;
        int k = (level - 1) / MAX_STAGES;
        // k is the dimension counted from 0. The restart comes after the step and the floor, so
        // the first level of a dimension gets its listed gain unreduced.
        if (level > 1 && (level - 1) % MAX_STAGES == 0 && k < MAX_DIMENSIONS) v = DIMENSION_START_GAIN[k];
        if (level == 1) v = PROGRESS_ADD_LEVEL_1;
        levels_progress_add[level] = static_cast<int32_t>(std::floor(v));
    }
    return 0;
}

int Init_Special_Block_Every() {
    const int last = MAX_TOTAL_LEVELS;
    // s carries over until the next threshold: 3 up to level 30, 4 from 31, 5 from 36, 6 from 41
    // and 7 from 51.
    int s = 3;
    for (int level = 1; level <= last && level < LEVEL_TABLE_SIZE - 1; ++level) {
        if (level == MAX_STAGES * 6 + 1) s = 4;
        if (level == MAX_STAGES * 7 + 1) s = 5;
        if (level == MAX_STAGES * 8 + 1) s = 6;
        if (level == MAX_STAGES * 10 + 1) s = 7;
        levels_special_block_every[level] = s;
    }
    return 0;
}

// The entry a table getter reads for level.
static int table_index(int level) {
    // Level 60 reads entry 55 and level -1 reads entry 0. While the level count is still 0,
    // positive levels read entry 0 too.
    if (level > MAX_TOTAL_LEVELS) level = MAX_TOTAL_LEVELS;
    if (level < 0) level = 0;
    return level;
}

int Get_Level_Progress_Add_Per_Block(int level) { return levels_progress_add[table_index(level)]; }

int Get_Level_Special_Block_Every_Counter(int level) {
    return levels_special_block_every[table_index(level)];
}

int Get_Level_Task_Min(int level) { return level >= MAX_STAGES * 9 + 1 ? 3 : 2; }

// Later tests override earlier ones. The single levels 5, 10, 15 and 20 lie below 26, where the
// general rise to 3 begins, and the maximum never falls below Get_Level_Task_Min.
int Get_Level_Task_Max(int level) {
    int max = 2;
    if (level == 5 || level == 10 || level == 15) max = 3;
    if (level == 20) max = 4;
    if (level >= MAX_STAGES * 5 + 1) max = 3;
    if (level >= MAX_STAGES * 10 + 1) max = 4;
    return max;
}

int Set_Difficulty_Level(int level) {
    DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK = Get_Level_Progress_Add_Per_Block(level);
    DIFFICULTY_SPECIAL_BLOCK_EVERY = Get_Level_Special_Block_Every_Counter(level);
    DIFFICULTY_TASK_MIN = Get_Level_Task_Min(level);
    DIFFICULTY_TASK_MAX = Get_Level_Task_Max(level);
    return 0;
}

/*
 * Looks up the difficulty numbers of each level: meter gain per block, special block interval and
 * task range. The tables are global and are built by create_level_tables followed by
 * Init_Level_Structure before any lookup. Set_Difficulty_Level then copies one level's four values
 * into the DIFFICULTY globals.
 */
#include <gtest/gtest.h>

#include "arena/level_tables.h"
#include "common/game_globals.h"

namespace {
void build_tables() {
    create_level_tables();
    Init_Level_Structure();
}
}  // namespace

TEST(LevelTables, DifficultyValuesByLevel) {
    build_tables();
    EXPECT_EQ(MAX_TOTAL_LEVELS, 55);
    struct Case { int level, gain, every, min, max; };
    // Levels above 55 repeat the values of 55, while 0 and below give no gain, no interval and a
    // task range of 2 to 2.
    const Case cases[] = {
        {1, 13, 3, 2, 2},  {2, 12, 3, 2, 2},  {5, 9, 3, 2, 3},   {6, 8, 3, 2, 2},
        {19, 3, 3, 2, 2},  {20, 3, 3, 2, 4},  {21, 5, 3, 2, 2},  {25, 3, 3, 2, 2},
        {26, 12, 3, 2, 3}, {31, 11, 4, 2, 3}, {36, 10, 5, 2, 3}, {41, 6, 6, 2, 3},
        {45, 3, 6, 2, 3},  {46, 5, 6, 3, 3},  {51, 4, 7, 3, 4},  {55, 3, 7, 3, 4},
        {56, 3, 7, 3, 4},  {100, 3, 7, 3, 4}, {0, 0, 0, 2, 2},   {-1, 0, 0, 2, 2},
        {-1000, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get_Level_Progress_Add_Per_Block(c.level), c.gain) << c.level;
        EXPECT_EQ(Get_Level_Special_Block_Every_Counter(c.level), c.every) << c.level;
        EXPECT_EQ(Get_Level_Task_Min(c.level), c.min) << c.level;
        EXPECT_EQ(Get_Level_Task_Max(c.level), c.max) << c.level;
    }
}

TEST(LevelTables, WholeGainTable) {
    build_tables();
    const int gains[55] = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 7, 6, 5, 4, 3, 5, 4, 3, 3, 3,
                           5,  4,  3,  3,  3, 12, 11, 10, 9, 8, 11, 10, 9, 8, 7, 10, 9, 8, 7, 6,
                           6,  5,  4,  3,  3, 5,  4,  3,  3, 3, 4,  3,  3, 3, 3};
    for (int level = 1; level <= 55; ++level) EXPECT_EQ(levels_progress_add[level], gains[level - 1]) << level;
    EXPECT_EQ(levels_progress_add[0], 0);
    // The table itself holds 0 here, so the gain of 3 reported for level 56 comes from the lookup
    // limiting the level.
    EXPECT_EQ(levels_progress_add[56], 0);
    EXPECT_EQ(levels_special_block_every[56], 0);
}

TEST(LevelTables, SetDifficultyCopiesTheFourValues) {
    build_tables();
    EXPECT_EQ(DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK, 8);
    // Level 20 replaces the gain of 8 with 3, and its task range of 2 to 4 would reveal swapped
    // limits.
    Set_Difficulty_Level(20);
    EXPECT_EQ(DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK, 3);
    EXPECT_EQ(DIFFICULTY_SPECIAL_BLOCK_EVERY, 3);
    EXPECT_EQ(DIFFICULTY_TASK_MIN, 2);
    EXPECT_EQ(DIFFICULTY_TASK_MAX, 4);
}

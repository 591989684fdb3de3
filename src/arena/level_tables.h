// Per-level difficulty: the meter gain per exploded block and the special-block interval
// from two tables built once at start-up, the task bounds computed from the level.
#pragma once
#include <cstdint>

constexpr int MAX_STAGES = 5;       // levels per dimension
constexpr int MAX_DIMENSIONS = 11;  // dimensions
constexpr int LEVEL_TABLE_SIZE = MAX_STAGES * MAX_DIMENSIONS + 2;  // entries of each table

extern int32_t MAX_TOTAL_LEVELS;  // 0 until the tables are created, then 55
// Indexed by level 1..55; entries 0 and 56 stay 0.
extern int32_t levels_progress_add[LEVEL_TABLE_SIZE];
extern int32_t levels_special_block_every[LEVEL_TABLE_SIZE];

// Start-up step: the level count (MAX_STAGES x MAX_DIMENSIONS) and the two tables, all 0.
int create_level_tables();
// Fills both tables for levels 1..MAX_TOTAL_LEVELS. Returns 0.
int Init_Level_Structure();
int Init_Progress_Add_Per_Block();
int Init_Special_Block_Every();
// Table getters: a level above MAX_TOTAL_LEVELS reads entry MAX_TOTAL_LEVELS, one below 0
// reads entry 0.
int Get_Level_Progress_Add_Per_Block(int level);
int Get_Level_Special_Block_Every_Counter(int level);
// Task bounds: 2 or 3 (from level 46); 2, 3, 4 by level.
int Get_Level_Task_Min(int level);
int Get_Level_Task_Max(int level);
// Copies the four values of level into the DIFFICULTY_* globals. Returns 0.
int Set_Difficulty_Level(int level);

// Tasks and combo: the queue of tasks (explode a group of at least N blocks of a colour),
// the check of every explosion against the current task, the count of met tasks toward
// the next special block, and the drawing of the two task icons and the combo multiplier.
#pragma once
#include <cstdint>

constexpr int TASK_QUEUE_SIZE = 10;  // entries of the task queue; 0 current, 1 next

extern int32_t Task_HowManyBlocksNeeded[TASK_QUEUE_SIZE];  // smallest group a task accepts
extern int32_t Task_BlockType[TASK_QUEUE_SIZE];            // colour a task asks for

extern int32_t Ingame_Combo_Counter;             // combo multiplier, at least 1
extern int32_t Ingame_Combo_Give_Special_Block;  // met tasks since the last special block

extern int32_t Task_Block_Icon_Frame;            // animation cell of both icons
extern int32_t Task_Block_Icon_Frame_Direction;  // 0 counting up, 1 down
extern float task_block_scale;                   // wobble amplitude of the current icon
extern float task_block_scale_targ;              // its target: 0.12 during a wobble
extern float task_block_wobble;                  // wobble phase, degrees
extern int32_t task_block_counter;               // frames before the target drops to 0

extern float Combo_Rot, Combo_Scale_Cur, Combo_Scale_Targ, Combo_Alpha_Cur, Combo_Alpha_Targ;

// Start-up block (after Init_Level_Structure): both queue tables, every entry 0. Returns 0.
int create_task_tables();
// Level start: all ten entries, count (DIFFICULTY_TASK_MIN..MAX) before colour. Returns 0.
int Task_Init_Table_Init_Ingame();
// Entry 1 moves up; a new entry 1 is drawn. Returns 0.
int Task_Init_Table();
// 1 when blocks of colour meet the current task: the completion runs, and every
// DIFFICULTY_SPECIAL_BLOCK_EVERY-th met task in a row queues a special block. Else 0.
int Task_Check_If_Task_Is_Completed(int blocks, int colour);
// A rainbow, the queue advance, "excellent" for 5 or more blocks, the icon wobble.
int Task_Completed(int blocks, int colour);
// The next refill drops a special block of colour. Returns 0.
int Add_Special_Block_After_Combo(int colour);
// The current task's colour.
int Task_Get_Current_Color();
// Draws the icon of task slot (0 current, 1 next) at (x, y); with showCount 1 the
// current task's count beside it when above 2. Returns 0.
int Task_Draw_Tasks_On_The_Screen(float x, float y, int showCount, float scale, int slot, float alpha);
// Steps the icons' animation cell (0..29 and back). Returns 0.
int Task_Update_Block_Anim();
// The combo glow and "X n" text at (x, y). Returns 0.
int Draw_Score_Multiplier(float x, float y);
// The combo display's state to 0. Returns 0.
int Init_Combo_Counter();
// Not called by the game: a rising task icon. Each returns 0.
int Task_Floating_Init(int x, int y, int colour, int count);
int Task_Floating_Draw();

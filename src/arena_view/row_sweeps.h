// Row sweeps and the bounce: board-wide block animations started row by row or all at
// once. A sweep shakes the rows from the bottom up, one row every 2 frames, at the end of
// a countdown set by the level start (180) and by the level goal (10).
#pragma once
#include <cstdint>

extern int32_t effect_hilite_flag_run_counter;  // frames to the next sweep; 0 none pending
extern int32_t effect_hilite_active;            // 1 while a sweep runs
extern int32_t effect_hilite_y;                 // the row highlighted last
extern int32_t effect_hilite_speed;             // frames to the next row

// Animation 2 (the bounce) on every cell, rows 0..9, columns 0..7. Returns 0.
int Run_Effect_Bounce_No_More_Moves();
// Animation 3 (the shake) on the eight cells of row. Returns 0.
int Run_Effect_Hilite_One_Line(int row);
// Starts a sweep: row 9 highlighted now, 3 frames to the next row. Returns 0.
int Run_Effect_All_Blocks_Hilite();
// One frame of the countdown and of a running sweep. Returns 0.
int Update_Effect_All_Blocks_Hilite();

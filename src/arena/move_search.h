// The automatic move search: one start block a frame (80 frames a board, row by row),
// keeping the best stroke (the longest, or once one is found the task colour's last);
// a completed scan without any stroke ends the level in the no-more-moves state. On
// level 1 the hint hand walks the best stroke 99 frames after the scan ends.
#pragma once
#include <cstdint>

constexpr int HINT_HAND_SHOW_DELAY = 100;  // countdown set when a scan completes
constexpr int HINT_HAND_STEP_FRAMES = 60;  // frames the hand stays on a block

extern int32_t HintPath_Autom_Find_X;          // next start block
extern int32_t HintPath_Autom_Find_Y;
extern int32_t HintPath_Last_Block_Searched;   // 1 once the scan is complete
extern int32_t HintPath_Best_Length;           // best stroke of this scan, 0 none
extern int32_t HintPath_Best_Match_X;          // its start block
extern int32_t HintPath_Best_Match_Y;
extern int32_t HintPath_Best_Task_Color_Found; // non-zero once a task-colour stroke was found
extern int32_t HintPath_Autom_Show_Delay;      // frames before the hand starts
extern int32_t NO_MORE_MOVES;

extern int32_t cursor_show_active;         // the hand is active
extern int32_t cursor_cur_block;           // index in the found stroke it heads for
extern int32_t cursor_lerp_counter;        // frames since it moved on, 0..59
extern float cursor_target_x, cursor_target_y;
extern float cursor_cur_x, cursor_cur_y;   // where the hand is drawn
extern float cursor_target_alpha, cursor_cur_alpha;
extern int32_t cursor_particle_trail_freq; // frames between trail sparks

// One step of the scan. Returns 0.
int HintPath_Find_Automatically_Update_One_Frame();
// Restarts the scan and hides the hand. Returns 0.
int HintPath_Reset_After_Explosion();
// Starts the hand on the found stroke's first block. Returns 0.
int HintPath_InitParticles(int originX, int originY);
// Moves, fades and draws the hand and drops its sparks. Returns 0.
int HintPath_Update_Graphics(int originX, int originY);
// 1 if NO_MORE_MOVES is 1 (no caller in the game).
int Get_Is_There_No_More_Moves();
// The hand's origin: the arena corner plus wobble plus (25, 26), truncated.
int hint_hand_origin_x();
int hint_hand_origin_y();

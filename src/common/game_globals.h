// The common folder owns what the game folders share and none of them owns alone: the
// game's globals (the game state and level, the loops' flags, the tutorial flags and the
// current level's difficulty), the easing and the bitmap font. It may call the platform
// layer only; any game folder may call it.
//
// The game's globals that several folders read.
#pragma once
#include <cstdint>

// The values of Game_State.
constexpr int32_t GAME_STATE_NONE = 0;           // before the first game
constexpr int32_t GAME_STATE_INIT_SCREEN = 1;    // set only by Game_Mode_Start_Init_Screen
constexpr int32_t GAME_STATE_PLAYING = 2;
constexpr int32_t GAME_STATE_RESULTS = 3;        // the results tally of a cleared level
constexpr int32_t GAME_STATE_GAME_OVER = 4;      // set only by Game_Mode_Game_Over
constexpr int32_t GAME_STATE_LEVEL_GOAL = 5;     // the level goal reached: awards and hold
constexpr int32_t GAME_STATE_PLANET_MAP = 7;
constexpr int32_t GAME_STATE_NO_MORE_MOVES = 8;
constexpr int32_t GAME_STATE_CLOSING = 9;        // the closing sequence after the last level

extern int32_t Game_State;           // a GAME_STATE_ value; the game loop dispatches on it
extern int32_t Game_Level;           // the current level, 1..55
extern int32_t Game_Draw_State;      // 1 the game screen is drawn, 2 the closing scene owns it
extern int32_t quit_whole_app;       // 1: end the program after the current screen
extern int32_t Quit_Main_Game;       // 1: leave the game screen at the end of the frame
extern int32_t InGame_Menu_Active;   // 1 while the in-game exit question is open
extern int32_t editor_ModeOn;        // 1 while the level editor is on
extern int32_t tutorial_active;      // 1 on level 1
extern int32_t TUTORIAL_HELPER_HAND; // 1 on level 1

// Difficulty of the current level, copied from the level tables at every level start.
extern int32_t DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK;
extern int32_t DIFFICULTY_SPECIAL_BLOCK_EVERY;
extern int32_t DIFFICULTY_TASK_MIN;
extern int32_t DIFFICULTY_TASK_MAX;

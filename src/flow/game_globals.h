// The flow folder owns the game's screens and their order: the title screen and its intro,
// the game loop, the level start and the game states of a level, the results, no more
// moves, the planet map, the closing sequence, the tutorial, the white fade, the hand
// cursor and the widgets, with the bitmap font and the easing that other folders share.
// It may call the platform layer and every game folder but web: arena, arena_view,
// effects, audio, profiles, levels, and startup for its pictures, display modes and
// settings. Below, the game-flow globals that several folders read.
#pragma once
#include <cstdint>

extern int32_t Game_State;           // 2 playing, 3 results, 4 game over, 5 level goal,
                                     // 7 planet map, 8 no more moves, 9 closing sequence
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

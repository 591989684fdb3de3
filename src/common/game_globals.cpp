/*
 * Gives the shared game globals their single definition and the values they hold from program
 * start until other code assigns them.
 */
#include "common/game_globals.h"

int32_t Game_State = GAME_STATE_NONE;
int32_t Game_Level = 1;
int32_t Game_Draw_State = 1;
int32_t quit_whole_app = 0;
int32_t Quit_Main_Game = 0;
int32_t InGame_Menu_Active = 0;
int32_t editor_ModeOn = 0;
int32_t tutorial_active = 0;
int32_t TUTORIAL_HELPER_HAND = 0;

int32_t DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK = 8;
int32_t DIFFICULTY_SPECIAL_BLOCK_EVERY = 3;
int32_t DIFFICULTY_TASK_MIN = 2;
int32_t DIFFICULTY_TASK_MAX = 2;

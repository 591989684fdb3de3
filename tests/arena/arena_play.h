// Playing the arena headless: the level start's arena steps in their order, one game
// frame's arena calls in theirs, and scripted mouse moves over board cells.
#pragma once
#include <vector>

#include "arena/arena_board.h"
#include "arena/fall_refill.h"
#include "arena/hint_path.h"
#include "arena/level_tables.h"
#include "arena/move_rules.h"
#include "arena/move_search.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena/tasks.h"
#include "arena_fixture.h"
#include "arena_view/arena_fade.h"
#include "arena_view/block_images.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "profiles/temp_folder.h"
#include "support/headless.h"

// The arena steps of a level start; board, when given, stands for the level's layout.
inline void start_level(int level, const std::vector<std::string>* board = nullptr) {
    Game_Level = level;
    mouseButtonDown = mouseButtonDownOld = 0;
    score_One_Level_Only = 0;
    Init_Combo_Counter();
    Ingame_Combo_Counter = 1;
    Ingame_Combo_Give_Special_Block = 0;
    Init_Block_Color_Set(level);
    InitArena();
    ClearArena_PaintedAreaMap();
    ClearArena_BlockAnim();
    Task_Init_Table_Init_Ingame();
    Arena_Special_Blocks_Init_On_Level_Start();
    meter_twirl_on = 0;
    meter_earth_opacity = 0.0f;
    arenaWaitCounterBlocksFall = 0;
    arenaPaintModeOn = arenaPaintColor = arenaPaintAreaSize = 0;
    progressBar_Real_Value = progressBar_Show_Value = 0;
    progressBar_Draw_Value = 0.0f;
    progressBar_Delay_Anim_Frames = 0;
    HintPath_Reset_After_Explosion();
    TUTORIAL_HELPER_HAND = tutorial_active = level < 2 ? 1 : 0;
    Set_Difficulty_Level(level);
    if (board) set_board(*board);
    Game_State = GAME_STATE_PLAYING;
}

// Headless display, level tables built, the clock at start_ms; the saves that the game
// flow writes (a new record on no more moves) go to a folder of this process.
inline void start_game_headless(long long start_ms = 1000) {
    static TempFolder saves;
    start_headless(start_ms);
    create_level_tables();
    Init_Level_Structure();
    Arena_Alpha = 1.0f;
}

// One game frame, the arena's share of it in the game loop's order.
inline void play_frame() {
    if (Game_State == GAME_STATE_PLAYING && InGame_Menu_Active == 0 && editor_ModeOn == 0) {
        Update_Core_Arena_Logic();
        if (mouse_Control_On == 1) ConvertMouse_Coords_To_Blocks_InGame();
    }
    Update_BlockAnim_YOfs();
    Score_Draw(0, 32, score_Current_Level_Show);
    Score_Update_anims();
    Font_Draw_Numbers(740, 32, Game_Level, 1.0f);
    Progress_Bubble_Update();
    Progress_Bubble_Draw(arenaScreenPosX + Arena_Wobble_OfsX - 81, arenaScreenPosY + Arena_Wobble_OfsY + 83,
                         progressBar_Draw_Value);
    if (Game_State == GAME_STATE_PLAYING) {
        const float X = arenaScreenPosX + Arena_Wobble_OfsX, Y = arenaScreenPosY + Arena_Wobble_OfsY;
        Task_Draw_Tasks_On_The_Screen(X - 58, Y + 192, 1, 1.0f, 0, Arena_Alpha);
        Task_Draw_Tasks_On_The_Screen(X - 62, Y + 284, 0, 0.7f, 1, 0.6f * Arena_Alpha);
        Draw_Score_Multiplier(X - 36, Y + 369);
        Task_Update_Block_Anim();
    }
    HintPath_Update_Graphics(hint_hand_origin_x(), hint_hand_origin_y());
    if (Game_State == GAME_STATE_LEVEL_GOAL) {
        Update_Glint_Blocks_Bonuses_State();
        Update_Game_Mode_Keep_Level_Clear_On_The_Screen();
    }
    if (Game_State == GAME_STATE_PLAYING) HintPath_Find_Automatically_Update_One_Frame();
    present_frame();
}

// The mouse over the centre of cell (x, y), one frame.
inline void mouse_to(int x, int y) {
    input_mouse_move(arenaScreenPosX + ARENA_CELL_W * x + 23, arenaScreenPosY + ARENA_CELL_H * y + 21);
    play_frame();
}

inline void press() {
    input_mouse_button(MOUSE_LEFT, true);
    play_frame();
}

inline void release() {
    input_mouse_button(MOUSE_LEFT, false);
    play_frame();
}

// Presses on the first cell, moves through the rest one frame each, releases.
inline void paint_stroke(const Cells& cells) {
    mouse_to(cells[0].first, cells[0].second);
    press();
    for (size_t i = 1; i < cells.size(); ++i) mouse_to(cells[i].first, cells[i].second);
    play_frame();  // the rules see the last cell one frame after the mouse got there
    release();
}

// A level played with the presentation: the arena rules' frame of arena_play.h with the
// presentation's share of the game loop around it, in the game loop's order (the parts
// of the loop that are not built yet are left out).
#pragma once

#include "arena/arena_play.h"
#include "arena_view/arena_fade.h"
#include "arena_view/arena_frames.h"
#include "arena_view/board_draw.h"
#include "arena_view/counters.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/glow.h"
#include "arena_view/row_sweeps.h"
#include "arena_view/text_sprites.h"
#include "effects/clouds.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"
#include "view_fixture.h"

// What the helpers below draw besides the arena: the background picture (none when null)
// and the hand cursor.
inline ImageHandle view_background = nullptr;
inline bool view_hand = false;

// Where the script put the mouse (-1: nowhere yet). Each frame puts it back there, so
// pointer motion from other windows on a shared X server cannot move the board cursor.
inline int view_script_mouse_x = -1, view_script_mouse_y = -1;

// The presentation's and the effects' level-start steps around the rules' ones.
inline void start_view_level(int level, const std::vector<std::string>* board = nullptr) {
    effect_hilite_flag_run_counter = 180;
    Outline_Clear();
    Init_Block_Color_Set(level);
    Arena_Fade_Wobble_Start(1);
    start_level(level, board);
    BG_Clouds_Init();
    BG_Particle_Init();
    Cursor_Counter_Init();
}

// One game frame: rules, fall, flying blocks, fade; the background picture when one is
// given, clouds and floating lights, frame picture, board, flying blocks, explosion
// sprites, glow, score, level number, meter, task icons and combo, the path curve while
// painting, text sprites, rainbows, sparks, hint hand; floating numbers, hint search, row
// sweep; the hand cursor when asked for, and the number beside it.
inline void view_frame(ImageHandle background = nullptr, bool hand = false) {
    if (view_script_mouse_x >= 0) input_mouse_move(view_script_mouse_x, view_script_mouse_y);
    if (Game_State == GAME_STATE_PLAYING && InGame_Menu_Active == 0 && editor_ModeOn == 0) {
        Update_Core_Arena_Logic();
        ConvertMouse_Coords_To_Blocks_InGame();
    }
    Update_BlockAnim_YOfs();
    Update_Flying_Blocks();
    Update_Arena_Fade_Wobble();
    const float ax = arenaScreenPosX + Arena_Wobble_OfsX, ay = arenaScreenPosY + Arena_Wobble_OfsY;
    const int ix = static_cast<int>(ax), iy = static_cast<int>(ay);
    if (background) {
        set_blend(Blend::solid);
        set_rotation(0.0f);
        set_scale(1.0f, 1.0f);
        draw_image(background, 400, 300);
    }
    BG_Clouds_Draw(430.0f);
    BG_Particle_Draw();
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(Arena_Alpha);
    draw_image(arenaFramesImage, ax + 120, ay + 248);
    DrawArena(ax, ay, Arena_Alpha);
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(Arena_Alpha);
    if (flying_Blocks_Active == 1) DrawArena_Flying_Blocks(arenaScreenPosX, arenaScreenPosY);
    Arena_Explode_Anim_Update();
    Draw_Explode_AnimArena(ix, iy);
    Outline_Glow_Update_Anim();
    Outline_Draw_Glow(ix, iy);
    Score_Draw(0, 32, score_Current_Level_Show);
    Score_Update_anims();
    Font_Draw_Numbers(740, 32, Game_Level, 1.0f);
    Progress_Bubble_Update();
    Progress_Bubble_Draw(ax - 81, ay + 83, progressBar_Draw_Value);
    if (Game_State == GAME_STATE_PLAYING) {
        Task_Draw_Tasks_On_The_Screen(ax - 58, ay + 192, 1, 1.0f, 0, Arena_Alpha);
        Task_Draw_Tasks_On_The_Screen(ax - 62, ay + 284, 0, 0.7f, 1, 0.6f * Arena_Alpha);
        Draw_Score_Multiplier(ax - 36, ay + 369);
        Task_Update_Block_Anim();
    }
    if (arenaPaintModeOn == 1) Draw_Splines();
    Texts_Update_All_Texts();
    Texts_Draw_All_Texts();
    Rainbows_Update();
    Rainbows_Draw();
    Particles_Update_Draw();
    HintPath_Update_Graphics(static_cast<int>(ax + 25), static_cast<int>(ay + 26));
    if (Game_State == GAME_STATE_LEVEL_GOAL) {
        Update_Glint_Blocks_Bonuses_State();
        Update_Game_Mode_Keep_Level_Clear_On_The_Screen();
    }
    Counter_Effect_Area_Size_Draw();
    if (Game_State == GAME_STATE_PLAYING) HintPath_Find_Automatically_Update_One_Frame();
    Update_Effect_All_Blocks_Hilite();
    if (hand) {
        set_blend(Blend::alpha);
        set_alpha(1.0f);
        set_rotation(0.0f);
        set_scale(1.0f, 1.0f);
        draw_image(mousehandImage, static_cast<float>(mouse_x() + 23), static_cast<float>(mouse_y() + 19));
    }
    Cursor_Counter_Update(static_cast<float>(mouse_x() + 23), static_cast<float>(mouse_y() + 19));
}

inline void view_frames(int n) {
    for (int i = 0; i < n; ++i) {
        view_frame(view_background, view_hand);
        present_frame();
    }
}

// The mouse over the centre of cell (x, y); n frames.
inline void view_mouse_to(int x, int y, int n = 1) {
    view_script_mouse_x = arenaScreenPosX + ARENA_CELL_W * x + 23;
    view_script_mouse_y = arenaScreenPosY + ARENA_CELL_H * y + 21;
    view_frames(n);
}

// Presses on the first cell and paints through the rest, one frame each; the button
// stays held.
inline void view_paint(const Cells& cells) {
    view_mouse_to(cells[0].first, cells[0].second);
    input_mouse_button(MOUSE_LEFT, true);
    view_frames(1);
    for (size_t i = 1; i < cells.size(); ++i) view_mouse_to(cells[i].first, cells[i].second);
    view_frames(1);  // the rules see the last cell one frame after the mouse got there
}

// Releases the button; the release frame is not presented yet.
inline void view_release() {
    input_mouse_button(MOUSE_LEFT, false);
    view_frame(view_background, view_hand);
}

#include "flow/game_loop.h"

#include "arena/arena_board.h"
#include "arena/fall_refill.h"
#include "arena/move_rules.h"
#include "arena/move_search.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena/tasks.h"
#include "arena_view/arena_fade.h"
#include "arena_view/arena_frames.h"
#include "arena_view/board_draw.h"
#include "arena_view/counters.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/glow.h"
#include "arena_view/row_sweeps.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "effects/clouds.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"
#include "flow/end_sequence.h"
#include "flow/game_states.h"
#include "flow/hand_cursor.h"
#include "flow/level_backgrounds.h"
#include "flow/level_start.h"
#include "flow/no_more_moves.h"
#include "flow/planet_map.h"
#include "flow/results.h"
#include "flow/tutorial.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "levels/level_editor.h"
#include "levels/level_files.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "startup/display_modes.h"
#include "startup/startup_settings.h"

namespace {
constexpr float CLOUDS_BASE_HEIGHT = 430.0f;
constexpr int TUTORIAL_LAST_LEVEL = 3;          // the tutorial runs on levels 1..3
constexpr int64_t DEV_END_SCREEN_SCORE = 698947349;
constexpr float BUY_NOW_X = 740.0f, BUY_NOW_Y = 525.0f;

// 2: the background of the level's theme, the clouds and the floating lights.
void draw_background() {
    set_blend(Blend::solid);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    draw_image(background_image_for_theme(Game_Background_Theme), 400.0f, 300.0f, 0);
    BG_Clouds_Draw(CLOUDS_BASE_HEIGHT);
    BG_Particle_Draw();
}

// 4: the level editor, in an editor build only.
void run_editor_hook() {
    if (BUILD_WITH_EDITOR == 1) {
        if (key_hits(KEY_F1) > 0) {
            editor_ModeOn = 1 - editor_ModeOn;
            if (editor_ModeOn == 1) Load_Arena_Data(editor_level_num);
        }
        if (editor_ModeOn == 1) {
            Editor_Draw();
            HandleKeyboard_Editor();
        }
    }
}

// 5: the developer keys, in a developer build only.
void run_developer_keys() {
    if constexpr (RELEASE_BUILD == 0) {
        if (key_hits(KEY_0 + 2) > 0) Init_End_Screen(Get_Cur_Player_Profile_Name(), DEV_END_SCREEN_SCORE, 0);
        if (key_hits(KEY_0 + 3) > 0) Game_Mode_Start_Level_Clear_Text();
    }
}

void arena_drawing_state(float alpha) {
    set_blend(Blend::alpha);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    set_alpha(alpha);
}

// 8: the frame picture, the board and what lies on it, the heads-up display, the effects
// and the hint hand, at the arena origin moved by the wobble.
void draw_arena_and_hud() {
    const float ax = static_cast<float>(arenaScreenPosX) + Arena_Wobble_OfsX;
    const float ay = static_cast<float>(arenaScreenPosY) + Arena_Wobble_OfsY;
    const int ix = static_cast<int>(ax), iy = static_cast<int>(ay);
    arena_drawing_state(Arena_Alpha);
    draw_image(arenaFramesImage, ax + 120.0f, ay + 248.0f, 0);
    DrawArena(ax, ay, Arena_Alpha);
    arena_drawing_state(Arena_Alpha);
    if (flying_Blocks_Active == 1)
        DrawArena_Flying_Blocks(static_cast<float>(arenaScreenPosX), static_cast<float>(arenaScreenPosY));
    Arena_Explode_Anim_Update();
    Draw_Explode_AnimArena(ix, iy);
    Outline_Glow_Update_Anim();
    Outline_Draw_Glow(ix, iy);
    Score_Draw(0, 32, score_Current_Level_Show);
    Score_Update_anims();
    Draw_Level_Number(740, 32);
    Progress_Bubble_Update();
    Progress_Bubble_Draw(ax - 81.0f, ay + 83.0f, progressBar_Draw_Value);
    if (Game_State == GAME_STATE_PLAYING) {
        Task_Draw_Tasks_On_The_Screen(ax - 58.0f, ay + 192.0f, 1, 1.0f, 0, Arena_Alpha);
        Task_Draw_Tasks_On_The_Screen(ax - 62.0f, ay + 284.0f, 0, 0.7f, 1, 0.6f * Arena_Alpha);
        Draw_Score_Multiplier(ax - 36.0f, ay + 369.0f);
        Task_Update_Block_Anim();
    }
    if (arenaPaintModeOn == 1) Draw_Splines();
    Texts_Update_All_Texts();
    Texts_Draw_All_Texts();
    Rainbows_Update();
    Rainbows_Draw();
    Particles_Update_Draw();
    HintPath_Update_Graphics(static_cast<int>(ax + 25.0f), static_cast<int>(ay + 26.0f));
}

// The click that leaves the results (state 3) or the planet map (state 7): read in every
// frame of those states, so a click too early is used up. Any click counts, one on Exit
// or on the question's Yes or No too: it is read before the buttons, so the next level
// starts, and saves the run, before the question is answered.
bool take_results_click() {
    const int hits = mouse_hits(MOUSE_LEFT);
    return hits > 0 && Frame_Counter_Level_Clear_Screen > RESULTS_CLICK_AFTER;
}

// The map click after the last level: the level's bonus joins the run's score, then the
// record test and save, the profile, and the closing sequence.
void finish_last_level() {
    Results_Add_All_Bonuses_To_Current_Level_Score();
    const int record = Is_New_High_Score(score_Current_Level);
    if (record == 1) Save_High_Score(score_high_score);
    Store_Cur_Level_And_Score(Game_Level, static_cast<double>(score_Current_Level));
    Save_All_Player_Profiles();
    Init_End_Screen(Get_Cur_Player_Profile_Name(), score_Current_Level, record);
}

// 10: the handlers of states 5, 3, 7 and 8, each testing the state afresh.
void run_state_handlers() {
    if (Game_State == GAME_STATE_LEVEL_GOAL) {
        Update_Glint_Blocks_Bonuses_State();
        Update_Game_Mode_Keep_Level_Clear_On_The_Screen();
    }
    if (Game_State == GAME_STATE_RESULTS) {
        Update_Game_Mode_Level_Clear_Effects();
        if (take_results_click()) {
            if (Is_This_Last_Level_Of_Dimension(Game_Level, LEVELS_PER_DIMENSION) == 1) {
                Game_State = GAME_STATE_PLANET_MAP;
                Map_Init_Planets();
                Map_Init_Planets_Score_Current_Dimension(cur_player_profile, Game_Level - 4);
            } else {
                Game_Init_Next_Level();
            }
        }
    }
    if (Game_State == GAME_STATE_PLANET_MAP) {
        Map_Draw_Planet_Map(400, 300);
        Map_Update_Anims();
        if (take_results_click()) {
            if (Game_Level == GAME_LAST_LEVEL)
                finish_last_level();
            else
                Game_Init_Next_Level();
        }
    }
    if (Game_State == GAME_STATE_NO_MORE_MOVES) No_More_Moves_State_Update();
}

// 15: the closing sequence takes the screen once the white is full.
void run_closing_sequence() {
    if (Game_State != GAME_STATE_CLOSING) return;
    if (fade_targ_val == 1.0f) {
        Game_Draw_State = 2;
        Fade_Start_Fade_Back_To_Normal();
        g_end_screen_draw = 1;
    }
    Draw_End_Sequence();
}

// 17: "SAVE AND EXIT?" with Yes and No, while it is open.
void run_exit_question() {
    if (InGame_Menu_Active != 1) return;
    PngFont::DrawString(420, 200, "SAVE AND EXIT?", 1, -1, 2, 1.0f);
    const int held = mouse_down(MOUSE_LEFT);
    UI_Button_Yes.Update(mouse_x(), mouse_y(), held);
    UI_Button_Yes.Draw();
    UI_Button_No.Update(mouse_x(), mouse_y(), held);
    UI_Button_No.Draw();
    if (UI_Button_Yes.button_pressed == 1) {
        Music_Fading_Start_FadeInGame();
        InGame_Menu_Active = 0;
        Quit_Main_Game = 1;
        Save_High_Score(score_high_score);
        Reset_Mouse_Buttons();
    }
    if (UI_Button_No.button_pressed == 1) {
        InGame_Menu_Active = 0;
        Reset_Mouse_Buttons();
    }
}

// 18: the Exit button and, on level 1, the Buy Now button; not in state 8.
void run_buttons() {
    if (Game_State == GAME_STATE_NO_MORE_MOVES) return;
    const int held = mouse_down(MOUSE_LEFT);
    UI_Button_Exit.Update(mouse_x(), mouse_y(), held);
    UI_Button_Exit.Draw();
    if (UI_Button_Exit.button_pressed == 1) {
        InGame_Menu_Active = 1;
        Reset_Mouse_Buttons();
    }
    if (Game_Level == 1) {
        UI_Button_BuyNow.x = BUY_NOW_X;
        UI_Button_BuyNow.y = BUY_NOW_Y;
        UI_Button_BuyNow.Update(mouse_x(), mouse_y(), held);
        UI_Button_BuyNow.Draw();
        if (UI_Button_BuyNow.button_pressed == 1) {
            Goto_Windowed();
            Goto_Buy_Page();
        }
    }
}

// 19: the hand cursor, pressed in while the left button is held.
void draw_hand_cursor() {
    if (mouse_down(MOUSE_LEFT))
        MouseCursor_PressedDown();
    else
        MouseCursor_Released();
    MouseCursor_Draw(mouse_x(), mouse_y(), 1);
}

void run_one_frame() {
    sound_update_timed_events();
    if (Game_Draw_State == 1) draw_background();
    Handle_Keyboard_Screen_Mode();
    run_editor_hook();
    run_developer_keys();
    if (Game_State == GAME_STATE_PLAYING && InGame_Menu_Active == 0 && editor_ModeOn == 0) {
        Update_Core_Arena_Logic();
        ConvertMouse_Coords_To_Blocks_InGame();
    }
    Update_BlockAnim_YOfs();
    Update_Flying_Blocks();
    Update_Arena_Fade_Wobble();
    if (Game_Draw_State == 1) draw_arena_and_hud();
    Handle_Music_Fading();
    run_state_handlers();
    Counter_Effect_Area_Size_Draw();
    if (Game_Level <= TUTORIAL_LAST_LEVEL) Update_Tutorial_Graphics();
    if (Game_State == GAME_STATE_PLAYING) HintPath_Find_Automatically_Update_One_Frame();
    Update_Effect_All_Blocks_Hilite();
    run_closing_sequence();
    Fade_Update();
    run_exit_question();
    run_buttons();
    draw_hand_cursor();
    Draw_Letterbox();
    present_frame();
    Update_Spawn_Text_Level();
    if (quit_requested()) {
        Quit_Main_Game = 1;
        quit_whole_app = 1;
    }
}
}  // namespace

int Ingame_Main_Loop() {
    Quit_Main_Game = 0;
    Init_Ingame();
    while (Quit_Main_Game == 0) run_one_frame();
    return 0;
}

/*
 * Puts the shared state of a level back to its starting values and then fills it for Game_Level.
 * Reset_Whole_Game sets just the three values of the run, so a new run needs it before
 * Init_Ingame, which reads the level and the running score but does not set them. Init_Ingame
 * works in a fixed order: general resets first, then the level's own data, then the stored
 * progress, and last the buttons and the caption.
 */
#include "flow/level_start.h"

#include "arena/arena_board.h"
#include "arena/fall_refill.h"
#include "arena/level_tables.h"
#include "arena/move_rules.h"
#include "arena/move_search.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena/tasks.h"
#include "arena_view/arena_fade.h"
#include "arena_view/block_images.h"
#include "arena_view/counters.h"
#include "arena_view/glow.h"
#include "arena_view/row_sweeps.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "effects/clouds.h"
#include "flow/end_sequence.h"
#include "flow/game_states.h"
#include "flow/hand_cursor.h"
#include "flow/results.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "levels/level_files.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"

namespace {
constexpr int SWEEP_AFTER_LEVEL_START = 180;  // frames to the first row sweep of a level
constexpr int VOICE_FIRST_DIMENSION = 101;    // the voice line of level 1
constexpr int VOICE_FIRST_DIMENSION_DELAY = 90;
constexpr int BUTTON_FACE_YES = 10;
constexpr int BUTTON_FACE_NO = 11;
constexpr int BUTTON_FACE_EXIT = 12;
}  // namespace

int Reset_Whole_Game() {
    Game_Level = 1;
    score_Current_Level = 0;
    score_Current_Level_Show = 0;
    return 0;
}

int Init_Ingame() {
    Reset_End_Screen_Variables();
    Game_Draw_State = 1;
    Reset_Mouse_Buttons();
    // This is the score of the single level; score_Current_Level is left alone and carries on from
    // level to level.
    score_One_Level_Only = 0;
    effect_hilite_flag_run_counter = SWEEP_AFTER_LEVEL_START;
    Fade_Start_Fade_Back_To_Normal();
    Init_Combo_Counter();
    Ingame_Combo_Counter = 1;
    Ingame_Combo_Give_Special_Block = 0;
    Outline_Clear();
    Init_Block_Color_Set(Game_Level);
    Arena_Fade_Wobble_Start(1);
    InitArena();
    ClearArena_PaintedAreaMap();
    ClearArena_BlockAnim();
    // The first two tasks take the bounds of the level started before (2..2 after the
    // program starts); this level's bounds are set below.
    Task_Init_Table_Init_Ingame();
    Arena_Special_Blocks_Init_On_Level_Start();
    meter_twirl_on = 0;
    meter_earth_opacity = 0.0f;
    arenaWaitCounterBlocksFall = 0;
    arenaPaintModeOn = 0;
    arenaPaintColor = 0;
    arenaPaintAreaSize = 0;
    // The real, shown and drawn values are cleared together, so the bar does not start with the
    // fill of the level before.
    progressBar_Real_Value = 0;
    progressBar_Show_Value = 0;
    progressBar_Draw_Value = 0.0f;
    progressBar_Delay_Anim_Frames = 0;
    Results_Init_Level();
    BG_Clouds_Init();
    BG_Particle_Init();
    Set_Background_Theme(Game_Level);
    Cursor_Counter_Init();
    HintPath_Reset_After_Explosion();
    if (Game_Level == 1) sound_start_timed_event(VOICE_FIRST_DIMENSION, VOICE_FIRST_DIMENSION_DELAY);
    // Both flags are cleared first, so going from level 1 to level 2 turns the tutorial off; a
    // restart of level 1 turns it on again.
    TUTORIAL_HELPER_HAND = 0;
    tutorial_active = 0;
    if (Game_Level < 2) {
        TUTORIAL_HELPER_HAND = 1;
        tutorial_active = 1;
    }
    Set_Difficulty_Level(Game_Level);
    // Has to stay after InitArena, which would otherwise replace the loaded layout with its own
    // board.
    Load_Arena_Data(Game_Level);
    // Stores the score the run brings into this level, before anything is earned in it. It comes
    // before the save so that the saved profiles include it.
    Store_Cur_Level_And_Score(Game_Level, static_cast<double>(score_Current_Level));
    Save_All_Player_Profiles();
    Is_New_High_Score(score_Current_Level);
    // Runs whatever the test above returned, so the record is written at each level start, unlike
    // in Init_No_More_Moves.
    Save_High_Score(score_high_score);
    // Yes and No sit 50 px to either side of x 400. No_More_Moves_State_Update uses these two
    // buttons without placing them again, so a move here shows there too.
    UI_Button_Yes.Init();
    UI_Button_Yes.x = 350;
    UI_Button_Yes.y = 300;
    UI_Button_Yes.SetButtonType(BUTTON_FACE_YES);
    UI_Button_No.Init();
    UI_Button_No.x = 450;
    UI_Button_No.y = 300;
    UI_Button_No.SetButtonType(BUTTON_FACE_NO);
    UI_Button_Exit.Init();
    UI_Button_Exit.x = 37;
    UI_Button_Exit.y = 562;
    UI_Button_Exit.scale = 0.6f;
    UI_Button_Exit.SetButtonType(BUTTON_FACE_EXIT);
    Spawn_Text_Level(Game_Level);
    return 0;
}

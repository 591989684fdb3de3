/*
 * Moves a level through its game states and announces each change with captions, sound and
 * effects. A reached goal enters the level-goal state, whose per-frame update waits for the bonus
 * blocks and then opens the results; from there the game loop, on a click, calls for the next
 * level or the planet map. The starters set Game_State and the counters that the per-frame updates
 * rely on, so a state should be entered through its starter. The level caption runs on a separate
 * countdown that does not depend on the state.
 */
#include "flow/game_states.h"

#include "arena/arena_board.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena_view/arena_fade.h"
#include "arena_view/arena_frames.h"
#include "arena_view/counters.h"
#include "arena_view/row_sweeps.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "effects/clouds.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "flow/level_start.h"
#include "flow/results.h"
#include "platform/system/chance.h"
#include "platform/input/input.h"
#include "startup/background_themes.h"

int32_t Frame_Counter_Level_Clear_Text = 0;
int32_t Frame_Counter_Level_Clear_Screen = 0;
// This is not reset when the results open, so a countdown left over from one level's results goes
// on in the next.
int32_t Effects_Next_Rainbow_Counter = 10;
int32_t spawn_level_counter = 0;
int32_t spawn_level_number = 1;
int32_t Game_Background_Theme = 1;

namespace {
// Text sprite kinds.
constexpr int TEXT_KIND_CLEARED = 4;
constexpr int TEXT_KIND_FAILED = 5;
constexpr int TEXT_KIND_GOAL = 6;
constexpr int TEXT_KIND_LEVEL = 8;
constexpr int SOUND_METER_FULL = 30;
constexpr int VOICE_CLEARED = 1;
constexpr int LAST_LEVEL_THEME = 55;
constexpr int FLOATING_SLOW = 3;  // floating-number type that drifts
}  // namespace

int Game_Mode_Start_Level_Clear_Text() {
    Game_State = GAME_STATE_LEVEL_GOAL;
    Frame_Counter_Level_Clear_Text = 0;
    Init_Glint_Blocks_Bonuses_State();
    Texts_Put_Text_On_Screen(TEXT_KIND_GOAL, arenaScreenPosX - 88, arenaScreenPosY + 86, 140,
                             0.005f, 80);
    Rainbow_Start_Preset(11, arenaScreenPosX - 80, arenaScreenPosY + 86);
    play_sound_ingame(SOUND_METER_FULL);
    Particles_Start_XY(200, 180, 2);
    Particles_Start_XY(180, 140, 1);
    Particle_Play_Random_Figure(0, 0, 190, 180);
    Music_Fading_Start_CrossFade_Ingame_To_Cleared();
    effect_hilite_flag_run_counter = 10;
    return 0;
}

int Update_Game_Mode_Keep_Level_Clear_On_The_Screen() {
    Frame_Counter_Level_Clear_Text += 1;
    // Both conditions must hold. The counter keeps rising while the bonus blocks are still being
    // worked through, so a long bonus run extends the hold and a short one still leaves the
    // caption its minimum time.
    if (Frame_Counter_Level_Clear_Text > LEVEL_CLEAR_HOLD_FRAMES && glint_blocks_state_done == 1)
        Game_Mode_Start_Level_Clear();
    return 0;
}

int Game_Mode_Start_Level_Clear() {
    Arena_Fade_Wobble_Start(2);
    Text_Effect_Level_Cleared(LEVEL_CLEARED_CAPTIONS);
    sound_start_timed_event(VOICE_CLEARED, 30);
    Game_State = GAME_STATE_RESULTS;
    // The game loop compares this counter with RESULTS_CLICK_AFTER before it accepts a click, so
    // it must restart at 0 or an early click could skip the new results.
    Frame_Counter_Level_Clear_Screen = 0;
    Results_Start();
    return 0;
}

int Text_Effect_Level_Cleared(int n) {
    // The captions share one place and differ only in the last argument: three of them get 0, 35
    // and 70.
    for (int i = 0; i < n; ++i)
        Texts_Put_Text_On_Screen(TEXT_KIND_CLEARED, 400, arenaScreenPosY + 170, 160, 0.009f, 35 * i);
    return 0;
}

int Update_Game_Mode_Level_Clear_Effects() {
    Frame_Counter_Level_Clear_Screen += 1;
    Effects_Next_Rainbow_Counter -= 1;
    // The test is for exactly 0, so the counter must always be refilled with a positive number;
    // one that started at 0 or below would never fire again.
    if (Effects_Next_Rainbow_Counter == 0) {
        const int y = rand_int(50, 550);
        const int x = rand_int(50, 750);
        const int preset = rand_int(1, 6);
        Rainbow_Start_Preset(preset, x, y);
        Effects_Next_Rainbow_Counter = rand_int(10, 80);
    }
    Results_Draw_And_Animate_Score_Counters();
    return 0;
}

int Game_Init_Next_Level() {
    // The bonuses are added while Game_Level still names the finished level, and Init_Ingame must
    // come after the increment to set up the new one. There is no upper limit here: on the planet
    // map the game loop sends the last level to the closing sequence instead.
    Results_Add_All_Bonuses_To_Current_Level_Score();
    Game_Level += 1;
    flush_mouse();
    Init_Ingame();
    Music_Fading_Start_CrossFade_Cleared_To_Ingame();
    Game_State = GAME_STATE_PLAYING;
    return 0;
}

int Game_Init_Same_Level_After_Fail() {
    // A retry keeps Game_Level but drops the score to 0, and the displayed score is cleared with
    // it so that the two agree at once.
    score_Current_Level = 0;
    score_Current_Level_Show = 0;
    flush_mouse();
    Init_Ingame();
    Game_State = GAME_STATE_PLAYING;
    return 0;
}

int Set_Background_Theme(int level) {
    int32_t theme = 1, frame = 1;
    if (level >= GAME_FIRST_LEVEL && level <= GAME_LAST_LEVEL) {
        // The table holds a theme and a frame colour for each level, side by side: level 1 reads
        // entries 0 and 1, level 55 reads 108 and 109. A level outside the range keeps 1 for both.
        theme = bg_frame_table[(level - 1) * 2];
        frame = bg_frame_table[(level - 1) * 2 + 1];
    }
    Game_Background_Theme = theme;
    Set_Arena_Frame_Color(frame);
    // The last level overrides only the theme, so its frame colour still comes from the table. The
    // clouds are chosen afterwards and follow the final theme.
    if (level == GAME_LAST_LEVEL) Game_Background_Theme = LAST_LEVEL_THEME;
    BG_Clouds_Change_CloudSet(Game_Background_Theme);
    return 0;
}

int Spawn_Text_Level(int level) {
    // A second call before the caption appears restarts the wait and replaces the number, so only
    // the latest level is announced.
    spawn_level_counter = LEVEL_CAPTION_DELAY;
    spawn_level_number = level;
    return 0;
}

int Update_Spawn_Text_Level() {
    // A counter at 0 means idle, which makes the caption appear once per request, on the call that
    // brings the counter down to 0.
    if (spawn_level_counter <= 0) return 0;
    spawn_level_counter -= 1;
    if (spawn_level_counter == 0) {
        Texts_Put_Text_On_Screen(TEXT_KIND_LEVEL, 400, 260, 130, 0.004f, 0);
        Counter_Effect_Spawn_Number(spawn_level_number, 400.0f, 295.0f, FLOATING_SLOW);
    }
    return 0;
}

int Draw_Level_Number(int x, int y) {
    Font_Draw_Numbers(x, y, static_cast<int64_t>(Game_Level), 1.0f);
    return 0;
}

int Game_Mode_Start_Init_Screen() {
    Game_State = GAME_STATE_INIT_SCREEN;
    return 0;
}

int Game_Mode_Game_Running_Normally() {
    Game_State = GAME_STATE_PLAYING;
    return 0;
}

int Game_Mode_Game_Over() {
    // Only the state and the caption are set here; the score is left alone until
    // Game_Init_Same_Level_After_Fail clears it.
    Game_State = GAME_STATE_GAME_OVER;
    Texts_Put_Text_On_Screen(TEXT_KIND_FAILED, arenaScreenPosX + 200, arenaScreenPosY + 170, 300,
                             0.002f, 0);
    return 0;
}

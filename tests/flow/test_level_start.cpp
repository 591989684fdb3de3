// The level start on the recorder: its order of effects (the first two tasks from the
// bounds of the level started before, the layout over the random board, the saves), what
// it leaves alone, and the new run.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "arena/arena_board.h"
#include "arena/score.h"
#include "arena/tasks.h"
#include "arena_view/row_sweeps.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/level_start.h"
#include "flow/ui_widgets.h"
#include "flow/white_fade.h"
#include "levels/level_files.h"
#include "platform/files/stream.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"

namespace {
void start_level(int level) {
    Game_Level = level;
    Init_Ingame();
}

// The shipped layout of a level, as colour and flag per cell.
bool read_layout(int level, int32_t colour[8][10], int32_t flag[8][10]) {
    auto in = open_stream("incbin::" + level_file_name(level), StreamMode::read);
    unsigned char bytes[LEVEL_FILE_BYTES];
    if (!in || !in->read_exact(bytes, LEVEL_FILE_BYTES)) return false;
    for (int i = 0; i < LEVEL_FILE_CELLS; ++i) {
        int32_t c, f;
        std::memcpy(&c, bytes + 8 * i, 4);
        std::memcpy(&f, bytes + 8 * i + 4, 4);
        colour[i % 8][i / 8] = c;
        flag[i % 8][i / 8] = f;
    }
    return true;
}
}  // namespace

TEST(LevelStart, TheFirstTwoTasksKeepTheBoundsOfTheLevelStartedBefore) {
    struct Step {
        int level;
        int task_lo, task_hi;   // bounds the first two tasks keep to
        int min_after, max_after;  // the level's own bounds, set after the tasks
    } steps[] = {
        {51, 2, 2, 3, 4},  // after the program starts: 2..2, whatever the level
        {1, 3, 4, 2, 2},   // after level 51
        {20, 2, 2, 2, 4},
        {46, 2, 4, 3, 3},
        {47, 3, 3, 3, 3},
    };
    start_game_world();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        start_level(s.level);
        for (int slot = 0; slot < 2; ++slot) {
            EXPECT_GE(Task_HowManyBlocksNeeded[slot], s.task_lo);
            EXPECT_LE(Task_HowManyBlocksNeeded[slot], s.task_hi);
        }
        EXPECT_EQ(DIFFICULTY_TASK_MIN, s.min_after);
        EXPECT_EQ(DIFFICULTY_TASK_MAX, s.max_after);
    }
}

TEST(LevelStart, TheLevelsLayoutReplacesTheRandomBoard) {
    start_game_world();
    for (int level : {1, 2, 20, 55}) {
        SCOPED_TRACE(level);
        int32_t colour[8][10], flag[8][10];
        ASSERT_TRUE(read_layout(level, colour, flag));
        start_level(level);
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x < ARENA_WIDTH; ++x) {
                EXPECT_EQ(arenaGrid[x][y], colour[x][y]) << x << "," << y;
                EXPECT_EQ(arenaGrid_Special[x][y], flag[x][y]) << x << "," << y;
            }
    }
}

TEST(LevelStart, StoresTheLevelAndScoreAndSavesTheRecordEveryTime) {
    struct Case {
        int level;
        int64_t record_before, score;
        int64_t record_after;
    } cases[] = {
        {3, 100, 500, 500},  // a higher running score becomes the record
        {4, 500, 100, 500},  // a lower one leaves it, and the file is written anyway
        {5, 300, 300, 300},  // a tie counts as reaching it
        {1, 0, 0, 0},
    };
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        std::remove(HIGH_SCORE_FILE_NAME);
        std::remove(PROFILES_FILE_NAME);
        score_high_score = c.record_before;
        score_Current_Level = c.score;
        start_level(c.level);
        EXPECT_EQ(score_high_score, c.record_after);
        EXPECT_EQ(player_name_cur_level[cur_player_profile], c.level);
        EXPECT_EQ(player_name_cur_score[cur_player_profile], static_cast<double>(c.score));
        // What the files hold: the record, and the continue point of the current profile.
        score_high_score = -1;
        player_name_cur_level[cur_player_profile] = 0;
        player_name_cur_score[cur_player_profile] = 0;
        Load_High_Score();
        Load_All_Player_Profiles();
        EXPECT_EQ(score_high_score, c.record_after);
        EXPECT_EQ(player_name_cur_level[cur_player_profile], c.level);
        EXPECT_EQ(player_name_cur_score[cur_player_profile], static_cast<double>(c.score));
        EXPECT_EQ(score_Current_Level, c.score);  // the run's score is the caller's
        EXPECT_EQ(Game_Level, c.level);
    }
}

TEST(LevelStart, VoiceLineAndTutorialBelongToLevelOneOnly) {
    start_game_world();
    for (int level : {1, 2, 3, 1, 55}) {
        SCOPED_TRACE(level);
        sound_start_timed_event(7, 0);
        start_level(level);
        const bool first = level == 1;
        EXPECT_EQ(sound_timed_event_timer, first ? 90 : 0);
        EXPECT_EQ(sound_timed_event_voice_num, first ? 101 : 7);
        EXPECT_EQ(tutorial_active, first ? 1 : 0);
        EXPECT_EQ(TUTORIAL_HELPER_HAND, first ? 1 : 0);
    }
}

TEST(LevelStart, ResetsTheLevelAndPlacesTheDialogButtonsButLeavesStateAndQuestion) {
    start_game_world();
    Game_State = GAME_STATE_PLANET_MAP;
    InGame_Menu_Active = 1;
    Game_Draw_State = 2;
    UI_Button_Yes.alpha = UI_Button_No.alpha = UI_Button_Exit.alpha = 1.0f;
    fade_targ_val = 0.6f;
    score_One_Level_Only = 1234;
    Ingame_Combo_Counter = 4;
    start_level(12);
    EXPECT_EQ(Game_State, GAME_STATE_PLANET_MAP);
    EXPECT_EQ(InGame_Menu_Active, 1);
    EXPECT_EQ(Game_Draw_State, 1);
    EXPECT_EQ(score_One_Level_Only, 0);
    EXPECT_EQ(Ingame_Combo_Counter, 1);
    EXPECT_EQ(effect_hilite_flag_run_counter, 180);
    EXPECT_EQ(fade_direction, 2);
    EXPECT_EQ(fade_targ_val, 0.6f);
    EXPECT_EQ(spawn_level_counter, 140);
    EXPECT_EQ(spawn_level_number, 12);
    struct Placed {
        const UIButton& b;
        float x, y, scale;
        ImageHandle face;
    } placed[] = {{UI_Button_Yes, 350, 300, 1.0f, UIButtonImage_yes},
                  {UI_Button_No, 450, 300, 1.0f, UIButtonImage_no},
                  {UI_Button_Exit, 37, 562, 0.6f, UIButtonImage_exit}};
    for (const Placed& p : placed) {
        EXPECT_EQ(p.b.x, p.x);
        EXPECT_EQ(p.b.y, p.y);
        EXPECT_EQ(p.b.scale, p.scale);
        EXPECT_EQ(p.b.alpha, 0.0f);  // each fades in again
        EXPECT_EQ(p.b.Image_Button, p.face);
        EXPECT_NE(p.face, nullptr);
    }
}

TEST(LevelStart, ANewRunStartsAtLevelOneWithNoScore) {
    Game_Level = 30;
    score_Current_Level = score_Current_Level_Show = 777;
    Reset_Whole_Game();
    EXPECT_EQ(Game_Level, 1);
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(score_Current_Level_Show, 0);
}

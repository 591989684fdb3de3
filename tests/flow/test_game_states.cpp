// The game states on the recorder, frame by frame: the level goal and its hold, the
// results and their first accepted click, the level caption, the backgrounds per level,
// and the no-more-moves screen with its question and answers.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "arena/arena_fixture.h"
#include "arena/hint_path.h"
#include "arena/move_search.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/special_blocks.h"
#include "arena/tasks.h"
#include "arena_view/arena_frames.h"
#include "arena_view/counters.h"
#include "arena_view/row_sweeps.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/level_backgrounds.h"
#include "flow/no_more_moves.h"
#include "flow/results.h"
#include "flow/scripted_player.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"

namespace {
// A board with one 2 x 2 group of the current task's colour in the top-left corner and no
// other group, and the meter one degree short of full; special blocks at the given cells.
void board_one_stroke_from_the_goal(const Cells& specials) {
    set_board_without_groups();
    const int c = Task_BlockType[0];
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) arenaGrid[x][y] = c;
    // No neighbour of the group shares its colour.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            if ((x == 2 || y == 2) && arenaGrid[x][y] == c) arenaGrid[x][y] = c % 5 + 1;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_Special[x][y] = 0;
    for (auto [x, y] : specials) arenaGrid_Special[x][y] = 1;
    progressBar_Real_Value = PROGRESS_FULL - 1;
    HintPath_Reset_After_Explosion();
}

// A text sprite of kind at (x, y) whose start delay stands at delay and whose lifetime is
// lifetime frames.
bool text_sprite_of_kind(int kind, int x, int y, int delay, int lifetime) {
    for (int i = 0; i < TEXT_SLOTS; ++i)
        if (Texts_Active[i] == 1 && Texts_On_Screen_Textnum[i] == kind && Texts_On_Screen_X[i] == x &&
            Texts_On_Screen_Y[i] == y && Texts_On_Screen_Spawn_Delay[i] == delay &&
            Texts_On_Screen_HowLongOnScreen[i] == lifetime)
            return true;
    return false;
}

int64_t high_score_in_file() {
    Bytes b = read_file(HIGH_SCORE_FILE_NAME);
    if (b.size() != 8) return -1;
    int64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}
}  // namespace

TEST(GameStates, ResultsBeginInTheHoldsLastFrameOrWithTheLastAward) {
    struct Case {
        Cells specials;
        int frames_of_state_5;  // counting the frame the meter fills as the first
    } cases[] = {
        {{}, 261},
        {{{7, 9}}, 261},                  // awarded in frame 230
        {{{5, 6}, {7, 9}}, 310},          // the last award in frame 310
        {{{0, 5}, {3, 7}, {7, 9}}, 390},
    };
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames_of_state_5);
        int goal_at = 0, results_at = 0, results_count = -1, hilite = -1;
        bool caption = false;
        ScriptedPlayer player;
        run_game(2, [&](int frame) {
            if (frame == 1) board_one_stroke_from_the_goal(c.specials);
            if (Game_State == GAME_STATE_PLAYING) player.on_frame();
            else set_mouse(600, 470, false);
            if (Game_State == GAME_STATE_LEVEL_GOAL && goal_at == 0) {
                goal_at = frame;
                // Started by the level goal: the product-name caption 80 frames later and
                // the row sweep 10 frames later (one of each counted down in this frame
                // already), the cross-fade toward the cleared track.
                caption = text_sprite_of_kind(6, 196, 188, 79, 140);
                hilite = effect_hilite_flag_run_counter;
                EXPECT_EQ(Music_Crossfade_Active, 1);
                EXPECT_EQ(progressBar_Real_Value, PROGRESS_FULL);
            }
            if (Game_State == GAME_STATE_RESULTS && results_at == 0) {
                results_at = frame;
                results_count = Frame_Counter_Level_Clear_Screen;
                // Three "cleared" captions 35 frames apart, the board fading out.
                for (int i = 0; i < 3; ++i) EXPECT_TRUE(text_sprite_of_kind(4, 400, 272, 35 * i, 160)) << i;
            }
            if (results_at > 0) Quit_Main_Game = 1;
        });
        ASSERT_GT(goal_at, 0);
        EXPECT_TRUE(caption);
        EXPECT_EQ(hilite, 9);
        EXPECT_EQ(results_at - goal_at + 1, c.frames_of_state_5);
        EXPECT_EQ(results_count, 1);  // the first results step runs in the same frame
        EXPECT_EQ(glint_blocks_state_done, 1);
    }
}

TEST(GameStates, TheResultsTakeAClickFromTheirHundredAndFirstFrame) {
    struct Case {
        int click_in_results_frame;
        bool leaves;
    } cases[] = {{50, false}, {100, false}, {101, true}, {140, true}};
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click_in_results_frame);
        int left_in = 0;
        run_game(3, [&](int frame) {
            set_mouse(600, 470, false);
            if (frame == 1) Game_Mode_Start_Level_Clear();  // results frame 1 is frame 2
            const int results_frame = frame - 1;
            if (Game_State == GAME_STATE_RESULTS && results_frame == c.click_in_results_frame - 1)
                set_mouse(600, 470, true);
            if (Game_State == GAME_STATE_PLAYING && frame > 2 && left_in == 0) left_in = frame - 1;
            if (frame == 250) Quit_Main_Game = 1;
        });
        EXPECT_EQ(left_in > 0, c.leaves);
        if (c.leaves) {
            EXPECT_EQ(left_in, c.click_in_results_frame);
            EXPECT_EQ(Game_Level, 4);
        } else {
            EXPECT_EQ(Game_Level, 3);
            EXPECT_EQ(Game_State, GAME_STATE_RESULTS);
        }
    }
}

TEST(GameStates, TheNextLevelAddsTheBonusAndTheRetryZeroesTheRunsScore) {
    start_game_world();
    Game_Level = 7;
    score_Current_Level = 1000;
    Results_Init_Level();
    Results_Handle_Largest_Score(50);  // bonus 50 + 3 x 50 + 200 + 2 x 200 = 800
    Results_Handle_Largest_Area(3);
    Results_Handle_Total_Blocks_Exploded_Add(2);
    Results_Handle_Longest_Combo(2);
    Game_State = GAME_STATE_RESULTS;
    Game_Init_Next_Level();
    EXPECT_EQ(score_Current_Level, 1800);
    EXPECT_EQ(Game_Level, 8);
    EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
    EXPECT_EQ(Music_Crossfade_Active, 2);
    EXPECT_EQ(player_name_cur_score[cur_player_profile], 1800.0);

    Music_Crossfade_Active = 0;
    score_Current_Level_Show = 1800;
    Game_State = GAME_STATE_NO_MORE_MOVES;
    Game_Init_Same_Level_After_Fail();
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(score_Current_Level_Show, 0);
    EXPECT_EQ(Game_Level, 8);
    EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
    EXPECT_EQ(Music_Crossfade_Active, 0);  // the in-game music plays on
    EXPECT_EQ(player_name_cur_score[cur_player_profile], 0.0);
}

TEST(GameStates, TheLevelCaptionComesInTheHundredAndFortiethFrame) {
    start_game_world();
    int caption_at = 0;
    run_game(9, [&](int frame) {
        set_mouse(600, 470, false);
        // Put up by the countdown after the present of the frame before, then updated once.
        if (caption_at == 0 && text_sprite_of_kind(8, 400, 260, -1, 130)) caption_at = frame - 1;
        if (frame == 200) Quit_Main_Game = 1;
    });
    EXPECT_EQ(caption_at, 140);
    bool number = false;
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i)
        if (effect_text_list_active[i] == 1 && effect_text_list_number[i] == 9 &&
            effect_text_list_type[i] == 3 && effect_text_list_x[i] == 400.0f)
            number = true;
    EXPECT_TRUE(number);
}

TEST(GameStates, EachLevelGetsItsBackgroundAndFramePicture) {
    struct Case {
        int level;
        int theme;
        const char* background;
        ImageHandle* frame;
    } cases[] = {
        {1, 1, "bg1.png", &arenaFramesImage1},   {2, 2, "bg2.png", &arenaFramesImage1},
        {3, 3, "bg4.png", &arenaFramesImage2},   {4, 4, "bg3.png", &arenaFramesImage5},
        {5, 5, "bg5.png", &arenaFramesImage3},   {11, 1, "bg1.png", &arenaFramesImage4},
        {26, 3, "bg4.png", &arenaFramesImage4},  {29, 3, "bg4.png", &arenaFramesImage5},
        {30, 3, "bg4.png", &arenaFramesImage6},  {45, 5, "bg5.png", &arenaFramesImage3},
        {50, 5, "bg5.png", &arenaFramesImage3},  {54, 4, "bg3.png", &arenaFramesImage5},
        {55, 55, "bg55.png", &arenaFramesImage7},
        // Outside 1..55 no table is read: theme 1 and frame 1.
        {0, 1, "bg1.png", &arenaFramesImage1},   {56, 1, "bg1.png", &arenaFramesImage1},
        {-40, 1, "bg1.png", &arenaFramesImage1}, {100000, 1, "bg1.png", &arenaFramesImage1},
    };
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Set_Background_Theme(c.level);
        EXPECT_EQ(Game_Background_Theme, c.theme);
        ImageHandle bg = background_image_for_theme(Game_Background_Theme);
        ASSERT_NE(bg, nullptr);
        EXPECT_EQ(bg->path, std::string("incbin::gfx/bg/") + c.background);
        EXPECT_EQ(arenaFramesImage, *c.frame);
    }
    EXPECT_EQ(background_image_for_theme(6), nullptr);
    EXPECT_EQ(background_image_for_theme(0), nullptr);
}

TEST(GameStates, NoMoreMovesAsksTryAgainInItsHundredAndFirstFrame) {
    start_game_world();
    int shown_at = 0, ask_at = 0, record_shown = 0, exit_drawn = 0, entered_at = 0;
    bool rewritten = false;
    run_game(6, [&](int frame) {
        set_mouse(600, 470, false);
        const std::vector<DrawCall>& calls = recorder_last_frame();
        if (frame == 1) {
            score_high_score = 500;
            score_Current_Level = 900;  // above the record: shown and saved on entry
            set_board_without_groups();
            HintPath_Reset_After_Explosion();
        }
        if (frame == 5) InGame_Menu_Active = 1;  // entering the state closes the question
        if (Game_State == GAME_STATE_NO_MORE_MOVES && entered_at == 0) {
            entered_at = frame;
            EXPECT_EQ(InGame_Menu_Active, 0);
            EXPECT_EQ(high_score_in_file(), 900);
            std::remove(HIGH_SCORE_FILE_NAME);  // written once: it must not come back
        }
        if (entered_at > 0 && frame > entered_at && file_exists(HIGH_SCORE_FILE_NAME)) rewritten = true;
        if (frame_has_text(calls, "no more moves") && shown_at == 0) shown_at = frame;
        if (frame_has_text(calls, "try again?") && ask_at == 0) ask_at = frame;
        if (frame_has_text(calls, "new high score")) ++record_shown;
        if (Game_State == GAME_STATE_NO_MORE_MOVES && first_draw_of(calls, "button_exit.png") >= 0) ++exit_drawn;
        if (frame == entered_at + 130) Quit_Main_Game = 1;
    });
    ASSERT_GT(entered_at, 0);
    EXPECT_EQ(entered_at, 81);      // the scan, restarted after frame 1, ends on its 80th cell
    EXPECT_EQ(shown_at, entered_at + 1);
    EXPECT_EQ(ask_at - shown_at + 1, 101);
    EXPECT_EQ(no_more_moves_state_counter, 130);
    EXPECT_EQ(record_shown, 130);   // every state-8 frame
    EXPECT_EQ(exit_drawn, 0);
    EXPECT_FALSE(rewritten);
    EXPECT_EQ(score_high_score, 900);
}

TEST(GameStates, NoMoreMovesAnswers) {
    struct Case {
        const char* name;
        int x;
        bool same_level_again;  // Yes; else No: the game is left
    } cases[] = {{"Yes", 350, true}, {"No", 450, false}, {"both squares", 400, true}};
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int asked = 0, last = 0;
        run_game(6, [&](int frame) {
            set_mouse(600, 470, false);
            last = frame;
            if (frame == 1) {
                score_Current_Level = score_Current_Level_Show = 12345;
                set_board_without_groups();
                HintPath_Reset_After_Explosion();
            }
            if (Game_State == GAME_STATE_NO_MORE_MOVES && no_more_moves_state_counter == 105 && asked == 0)
                asked = frame;
            if (asked > 0 && frame == asked) set_mouse(c.x, 300, false);
            if (asked > 0 && frame == asked + 1) set_mouse(c.x, 300, true);
            if (asked > 0 && frame == asked + 2) set_mouse(c.x, 300, false);
            if (asked > 0 && frame == asked + 10) Quit_Main_Game = 1;
        });
        ASSERT_GT(asked, 0);
        EXPECT_EQ(score_Current_Level, 0);
        EXPECT_EQ(score_Current_Level_Show, 0);
        EXPECT_EQ(Game_Level, 6);
        if (c.same_level_again) {
            EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
            EXPECT_EQ(last, asked + 10);
            EXPECT_EQ(player_name_cur_score[cur_player_profile], 0.0);  // saved at once
        } else {
            EXPECT_EQ(Game_State, GAME_STATE_NO_MORE_MOVES);
            EXPECT_EQ(last, asked + 3);  // the loop ends after the answer's frame
        }
    }
}

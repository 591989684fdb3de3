// A whole level played on the test backends: the level start's arena steps, then every
// frame the rules, the fall, the drawing and the automatic search, with a scripted
// player who waits for each scan and paints the stroke it found, until the meter is full
// and the special-block awards are done.
#include <gtest/gtest.h>

#include "arena/arena_group.h"
#include "arena_play.h"
#include "levels/level_files.h"
#include "platform/video/recorder.h"

namespace {

const std::vector<std::string> LAYOUT = {
    "11..22..", "11..22..", "........", "..333...", "........",
    "2......1", "2..11..1", "2......1", "........", "33....22",
};

Cells best_stroke() {
    Find_Hint_Path(HintPath_Best_Match_X, HintPath_Best_Match_Y);
    Cells cells;
    for (int i = 1; i <= HintPath_Found_Len; ++i) cells.push_back({HintPath_Found_X[i], HintPath_Found_Y[i]});
    return cells;
}

}  // namespace

// The scripted player: waits for each scan, paints the best stroke, until the level goal.
void play_to_level_goal() {
    int moves = 0, met = 0, frames = 0;
    bool hand_seen = false;
    while (Game_State == GAME_STATE_PLAYING && frames < 20000) {
        // Wait for the scan of the current board to complete, watching for the hand.
        while (Game_State == GAME_STATE_PLAYING && HintPath_Last_Block_Searched == 0) {
            play_frame();
            frames++;
        }
        ASSERT_EQ(Game_State, GAME_STATE_PLAYING) << "no move left after " << moves << " moves";
        ASSERT_GT(HintPath_Best_Length, 0);
        if (moves == 0) {
            // On level 1 the hand shows the best stroke 99 frames after the scan.
            for (int i = 0; i < 100 && cursor_show_active == 0; ++i) {
                play_frame();
                frames++;
            }
            hand_seen = cursor_show_active == 1;
        }
        const bool task_colour = HintPath_Best_Task_Color_Found != 0;
        const Cells stroke = best_stroke();
        const int64_t score_before = score_Current_Level;
        const int combo = Ingame_Combo_Counter;
        paint_stroke(stroke);
        frames += static_cast<int>(stroke.size()) + 3;
        moves++;
        EXPECT_EQ(g_blocksExplodedCount, static_cast<int>(stroke.size()));
        EXPECT_GE(score_Current_Level - score_before, static_cast<int64_t>(stroke.size()) * combo * 1000);
        if (task_colour) met++;
        if (task_colour && Game_State == GAME_STATE_PLAYING) {
            EXPECT_EQ(Ingame_Combo_Counter, combo + 1);
        }
        EXPECT_TRUE(cursor_show_active == 0 || Game_State != GAME_STATE_PLAYING);  // the explosion hid the hand
    }
    EXPECT_TRUE(hand_seen);
    ASSERT_EQ(Game_State, GAME_STATE_LEVEL_GOAL) << "after " << moves << " moves";
    EXPECT_EQ(progressBar_Real_Value, 360);
    EXPECT_GE(met, 2);
    EXPECT_EQ(score_One_Level_Only, score_Current_Level);

    // The level-goal frames: the awards finish by frame 150 when no special block is left
    // after (0, 0); the meter's spiral runs and the shown score catches up.
    for (int frame = 0; frame < 300; ++frame) play_frame();
    for (int frame = 0; frame < 2000 && score_Current_Level_Show < score_Current_Level; ++frame) play_frame();
    EXPECT_EQ(glint_blocks_state_done, 1);
    EXPECT_EQ(meter_twirl_on, 1);
    EXPECT_EQ(progressBar_Show_Value, 360);
    EXPECT_EQ(score_Current_Level_Show, score_Current_Level);
    EXPECT_FALSE(recorder_find("score.png").empty());
    std::printf("level 1 cleared in %d moves (%d met tasks), %d frames, score %lld\n", moves, met, frames,
                static_cast<long long>(score_Current_Level));
}

TEST(WholeLevel, PlaysLevelOneFromItsLayoutToTheLevelGoal) {
    start_game_headless(123456);
    mousehandImage = test_strip(16, "mousehand.png");
    scorefontsImage = test_strip(20, "score.png");
    start_level(1, &LAYOUT);
    ASSERT_EQ(DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK, 13);
    play_to_level_goal();
}

TEST(WholeLevel, PlaysTheShippedLevelOneToTheLevelGoal) {
    start_game_headless(123456);
    mousehandImage = test_strip(16, "mousehand.png");
    scorefontsImage = test_strip(20, "score.png");
    start_level(1);
    Load_Arena_Data(1);  // the level start reads the layout last, over the random board
    ASSERT_EQ(arenaGrid[0][0], 3);
    play_to_level_goal();
}

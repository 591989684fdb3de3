/*
 * Drives the arena's progress meter and life crystal counter through their global variables and
 * checks values, timing and drawing. An add changes the real value at once, while repeated updates
 * move the shown value, the shake and the level goal spiral. Draw calls can be inspected only
 * after present_frame has closed the frame for the recorder.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arena/life_crystal.h"
#include "platform/system/mathdeg.h"
#include "arena_play.h"
#include "platform/video/recorder.h"

// Counts on both meter values being 0 on entry, since it resets neither. The shown value waits 14
// updates and moves by 1 on the 15th, so five more bring it to 6. Adding one block lifts the real
// value to 30 and starts the wait again, which is why 14 further updates still leave 6.
TEST(ProgressMeter, ShownValueHoldsFifteenUpdatesThenClimbs) {
    DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK = 10;
    Progress_Bubble_Add(2);
    EXPECT_EQ(progressBar_Real_Value, 20);
    for (int update = 1; update <= 14; ++update) {
        Progress_Bubble_Update();
        EXPECT_EQ(progressBar_Show_Value, 0) << update;
    }
    Progress_Bubble_Update();
    EXPECT_EQ(progressBar_Show_Value, 1);
    for (int i = 0; i < 5; ++i) Progress_Bubble_Update();
    Progress_Bubble_Add(1);  // a second add restarts the hold
    for (int update = 1; update <= 14; ++update) Progress_Bubble_Update();
    EXPECT_EQ(progressBar_Show_Value, 6);
    for (int i = 0; i < 100; ++i) Progress_Bubble_Update();
    EXPECT_EQ(progressBar_Show_Value, 30);
}

TEST(ProgressMeter, SpiralStartsWhenFullAndTurnsTwoDegrees) {
    start_game_headless();
    Game_State = GAME_STATE_PLAYING;
    DIFFICULTY_PROGRESS_ADD_PER_EXPLODED_BLOCK = 100;
    // 300 plus 5 blocks at 100 each would be 800, but the real value stops at 360, a full circle.
    // Reaching it switches the game state inside the add itself, before an update has run.
    progressBar_Real_Value = 300;
    Progress_Bubble_Add(5);
    EXPECT_EQ(progressBar_Real_Value, 360);
    EXPECT_EQ(Game_State, GAME_STATE_LEVEL_GOAL);
    Progress_Bubble_Update();
    EXPECT_EQ(meter_twirl_on, 1);
    EXPECT_EQ(meter_twirlrotate, 2);
    EXPECT_FLOAT_EQ(meter_scale, 0.512f);
    for (int i = 0; i < 300; ++i) Progress_Bubble_Update();
    EXPECT_EQ(meter_scale, 3.0f);
    EXPECT_EQ(meter_opacity, 1.0f);
}

// Value is an angle, built from three half discs drawn in order. Up to 180 an empty half turned to
// 90 + value covers the full one, so 180 puts it at 270. Above that a second full half turns to
// value - 90: 270 gives 180, and 400 is held at 360 and gives 270.
TEST(ProgressMeter, HalfDiscsByValue) {
    start_game_headless();
    meterColorImage = test_strip(1, "meterfull.png");
    meterBlackImage = test_strip(1, "meterempty.png");
    meterBubbleImage = test_strip(1, "meter.png");
    meterEarthImage = test_strip(1, "meterearth.png");
    struct Half { const char* path; float rotation; };
    struct Case { float value; std::vector<Half> halves; };
    const Case cases[] = {
        {0, {{"meterfull.png", 90}, {"meterempty.png", 90}, {"meterempty.png", 270}}},
        {180, {{"meterfull.png", 90}, {"meterempty.png", 270}, {"meterempty.png", 270}}},
        {270, {{"meterempty.png", 270}, {"meterfull.png", 90}, {"meterfull.png", 180}}},
        {400, {{"meterempty.png", 270}, {"meterfull.png", 90}, {"meterfull.png", 270}}},
    };
    for (const Case& c : cases) {
        Progress_Bubble_Draw(203, 185, c.value);
        present_frame();
        const auto& frame = recorder_last_frame();
        ASSERT_EQ(frame.size(), 4u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(frame[i].path, c.halves[i].path) << c.value;
            EXPECT_EQ(frame[i].state.rotation, c.halves[i].rotation) << c.value;
            EXPECT_EQ(frame[i].x, 203);
            EXPECT_EQ(frame[i].y, 185);
        }
        EXPECT_EQ(frame[3].path, "meter.png");
        // Drawing has to leave blend and rotation at their defaults, or the next sprite would
        // inherit the last half disc's turn.
        EXPECT_EQ(draw_state().blend, Blend::alpha);
        EXPECT_EQ(draw_state().rotation, 0.0f);
    }
    meter_earth_opacity = 0.4f;
    Progress_Bubble_Draw(203, 185, 10);
    present_frame();
    auto earth = recorder_find("meterearth.png");
    ASSERT_EQ(earth.size(), 1u);
    EXPECT_FLOAT_EQ(earth[0].state.alpha, 0.4f);
}

TEST(ProgressMeter, ShakeRunsTheMeterAlongAnEllipse) {
    start_game_headless();
    meterBubbleImage = test_strip(1, "meter.png");
    Progress_Bubble_Init_Shake();
    for (int i = 0; i < 50; ++i) Progress_Bubble_Update();
    EXPECT_NEAR(progressBar_cur_sin, 8.3f, 0.05f);
    EXPECT_EQ(progressBar_targ_sin, 0.0f);
    // Taken before the draw, because the meter is drawn with a phase 28 degrees past the value
    // held here.
    float phase = progressBar_sin + 28.0f;
    Progress_Bubble_Draw(203, 185, 0);
    present_frame();
    auto bubble = recorder_find("meter.png");
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_NEAR(bubble[0].x, 203 + progressBar_cur_sin * sin_deg(phase), 0.01);
    EXPECT_NEAR(bubble[0].y, 185 + 0.3 * progressBar_cur_sin * cos_deg(phase), 0.01);
}

TEST(LifeCrystal, CounterRules) {
    start_game_headless();
    EXPECT_EQ(Life_Crystal_Counter, 10);
    Life_Crystal_Add();
    EXPECT_EQ(Life_Crystal_Counter, 10);
    Init_Life_Crystal_Table(1);
    EXPECT_EQ(Life_Crystal_Table[28], 1);
    EXPECT_EQ(Life_Crystal_Hit_Count[28], 2);
    EXPECT_EQ(Life_Crystal_Table[29], 0);
    Game_State = GAME_STATE_PLAYING;
    // One missed move empties the counter from 10 to 0 and play goes on; the game ends on a miss
    // that finds it already at 0.
    Life_Crystal_Sub_One_MissedMove();
    EXPECT_EQ(Life_Crystal_Counter, 0);
    EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
    Life_Crystal_Sub_One_MissedMove();
    EXPECT_EQ(Life_Crystal_Counter, 0);
    EXPECT_EQ(Game_State, GAME_STATE_GAME_OVER);
}

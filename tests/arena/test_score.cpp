/*
 * Checks how points flow from an add into the running scores, then through per-update animation to
 * the digits on screen. Score_Add_Score changes the totals and may start a twirl,
 * Score_Update_anims moves the shown score and the twirl on by one step, and the draw functions
 * turn a number into sprite calls. The state is global, so the tests set the fields they depend on
 * before acting.
 */
#include <gtest/gtest.h>

#include "arena/score.h"
#include "arena_fixture.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "support/headless.h"


TEST(Score, AddScoreCountsInBothScoresAndStartsTheTwirl) {
    struct Case { int area; bool twirl; float max; };
    // The twirl needs an area of at least 5. Its largest size fits 1.5 + 0.15 * area, capped at 4:
    // area 10 gives 3.0, 16 gives 3.9, and 17 would give 4.05 but stops at 4.0.
    const Case cases[] = {{4, false, 0}, {5, true, 2.25f}, {10, true, 3.0f}, {16, true, 3.9f}, {17, true, 4.0f},
                          {0, false, 0}};
    for (const Case& c : cases) {
        // Cleared for each case, so that a twirl started by an earlier area can't pass for one
        // started by this call.
        score_twirl_active = 0;
        score_Current_Level = score_One_Level_Only = 0;
        Score_Add_Score(-5 + 1005, c.area);
        EXPECT_EQ(score_Current_Level, 1000);
        EXPECT_EQ(score_One_Level_Only, 1000);
        EXPECT_EQ(score_twirl_active, c.twirl ? 1 : 0) << c.area;
        if (c.twirl) {
            EXPECT_FLOAT_EQ(score_twirl_maxsize, c.max) << c.area;
        }
    }
    score_Current_Level = 0;
    Score_Add_Score(-2000000000, 0);
    Score_Add_Score(-2000000000, 0);
    EXPECT_EQ(score_Current_Level, -4000000000LL);  // 64-bit running score
}

// Counting from 0 to 500000 steps by 1000, but one point more makes the step 10000. A step never
// overshoots: 499500 lands on 500000 rather than 500500. A shown score above the running one stays
// put instead of counting down.
TEST(Score, CountUpSteps) {
    struct Case { int64_t shown, running, next; };
    const Case cases[] = {
        {0, 500000, 1000},       {0, 500001, 10000},      {499500, 500000, 500000},
        {100, 1000000, 10100},   {5000, 5000, 5000},      {7000, 5000, 7000},
    };
    for (const Case& c : cases) {
        score_Current_Level_Show = c.shown;
        score_Current_Level = c.running;
        Score_Update_anims();
        EXPECT_EQ(score_Current_Level_Show, c.next) << c.shown << " " << c.running;
    }
}

// The twirl reaches full alpha by update 252, fades over the 100 updates from 253 to 352, and
// turns inactive on the last of them. Its scale ends at 2.25, the maximum for area 5.
TEST(Score, TwirlFadesOutFrom253AndStopsAt352) {
    Score_Add_Score(1000, 5);
    float peak = 0;
    for (int update = 1; update <= 352; ++update) {
        float before = score_twirl_alpha;
        Score_Update_anims();
        if (update == 252) peak = score_twirl_alpha;
        if (update == 253) {
            EXPECT_LT(score_twirl_alpha, before);
        }
        if (update < 352) {
            EXPECT_EQ(score_twirl_active, 1) << update;
        }
    }
    EXPECT_FLOAT_EQ(peak, 1.0f);
    EXPECT_EQ(score_twirl_active, 0);
    EXPECT_FLOAT_EQ(score_twirl_scale, 2.25f);
}

// The pen moves 24 before each digit, plus 17 where a comma falls, so the second digit of 1,000
// sits at 24 + 17 + 24 = 65. The eleven-digit score is spaced without commas.
TEST(Score, DrawPlacesDigitsAndGlows) {
    start_headless();
    scorefontsImage = test_strip(20, "score.png");
    struct Case { int64_t score; std::vector<float> xs; std::vector<int> cells; };
    const Case cases[] = {
        {0, {24}, {10, 0}},
        {1000, {24, 65, 89, 113}, {11, 1}},  // "1,000": the comma moves the pen 17 px
        {1234567, {24, 65, 89, 113, 154, 178, 202}, {11, 1}},
        {12345678901LL, {24, 48, 72, 96, 120, 144, 168, 192, 216, 240, 264}, {}},
    };
    for (const Case& c : cases) {
        Score_Draw(100, 32, c.score);
        present_frame();
        auto calls = recorder_find("score.png");
        // Two calls per digit: first the additive glow, whose cell is the digit plus 10, then the
        // digit itself.
        ASSERT_EQ(calls.size(), c.xs.size() * 2);
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(calls[2 * i].x, 100 + c.xs[i]);
            EXPECT_EQ(calls[2 * i].y, 32);
            EXPECT_EQ(calls[2 * i].cell, calls[2 * i + 1].cell + 10);
            EXPECT_EQ(calls[2 * i].state.blend, Blend::additive);
        }
        if (!c.cells.empty()) {
            EXPECT_EQ(calls[0].cell, c.cells[0]);
            EXPECT_EQ(calls[1].cell, c.cells[1]);
        }
    }
}

TEST(Score, TwirlIsDrawnBehindTheScore) {
    start_headless();
    scorefontsImage = test_strip(20, "score.png");
    twirlScoreImage = test_strip(1, "twirl_score.png");
    Score_Add_Score(100, 8);
    Score_Update_anims();
    Score_Draw(0, 32, 7);
    present_frame();
    const auto& frame = recorder_last_frame();
    ASSERT_GE(frame.size(), 3u);
    EXPECT_EQ(frame[0].path, "twirl_score.png");
    EXPECT_EQ(frame[0].x, 60);
    EXPECT_EQ(frame[0].y, 37);
    EXPECT_FLOAT_EQ(frame[0].state.scale_x, 0.15f + 0.017f);
    EXPECT_FLOAT_EQ(frame[0].state.rotation, 1.0f);
}

// Font_Draw_Numbers leaves no gap for commas, so 1000 takes four even steps of 24. The glow's
// alpha swings between half and all of the alpha passed in, here 0.25 to 0.5, and 600 frames are
// enough to meet both ends.
TEST(Score, PlainNumbersPulseTimesAlpha) {
    start_headless();
    scorefontsImage = test_strip(20, "score.png");
    float lowest = 1, highest = 0;
    for (int f = 0; f < 600; ++f) {
        Score_Update_anims();
        Font_Draw_Numbers(10, 20, 1000, 0.5f);
        present_frame();
        auto calls = recorder_find("score.png");
        ASSERT_EQ(calls.size(), 8u);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(calls[2 * i].x, 10 + 24 * (i + 1));
        lowest = std::min(lowest, calls[0].state.alpha);
        highest = std::max(highest, calls[0].state.alpha);
    }
    EXPECT_NEAR(lowest, 0.25f, 0.001f);
    EXPECT_FLOAT_EQ(highest, 0.5f);
}

/*
 * Follows the task queue from filling and checking to the icons, wobble and combo glow that show
 * it. Entry 0 is the current task and entry 1 the next; meeting a task moves the queue up and also
 * feeds the special block count. Several animations advance inside the draw functions, so the
 * number of draw calls matters as much as their arguments.
 */
#include <gtest/gtest.h>

#include "arena_play.h"
#include "effects/rainbows.h"
#include "platform/video/recorder.h"

TEST(Tasks, CheckAgainstTheCurrentTask) {
    struct Case { int blocks, colour, met; };
    // More blocks than needed still meet the task, as 7 against 3 does; too few blocks or the
    // wrong colour do not. The queue is set again for each case because a met task shifts it.
    const Case cases[] = {{7, 2, 1}, {3, 2, 1}, {2, 2, 0}, {5, 4, 0}};
    for (const Case& c : cases) {
        Task_HowManyBlocksNeeded[0] = 3;
        Task_BlockType[0] = 2;
        Task_HowManyBlocksNeeded[1] = 4;
        Task_BlockType[1] = 5;
        EXPECT_EQ(Task_Check_If_Task_Is_Completed(c.blocks, c.colour), c.met);
        EXPECT_EQ(Task_BlockType[0], c.met ? 5 : 2);  // the next task moves up when met
        EXPECT_EQ(Task_HowManyBlocksNeeded[0], c.met ? 4 : 3);
    }
}

TEST(Tasks, SpecialBlockEveryThirdMetTaskInARow) {
    DIFFICULTY_SPECIAL_BLOCK_EVERY = 3;
    // met, met, miss, met, met, met: the special block comes with the sixth.
    const int met[] = {1, 1, 0, 1, 1, 1};
    Ingame_Combo_Give_Special_Block = 0;
    for (int move = 0; move < 6; ++move) {
        Special_Block_From_Next_Drop = 0;
        Task_HowManyBlocksNeeded[0] = 2;
        Task_BlockType[0] = 1;
        // The caller resets the run after a miss, so the test does it here. Without that, the
        // third met task would already be the fourth move.
        if (Task_Check_If_Task_Is_Completed(2, met[move] ? 1 : 4) == 0) Ingame_Combo_Give_Special_Block = 0;
        EXPECT_EQ(Special_Block_From_Next_Drop, move == 5 ? 1 : 0) << move;
    }
}

// The queue is filled before the level's own bounds take effect, so all ten tasks ask for 2
// although the maximum is 4 afterwards. Later fills use the new bounds, and 200 of them give a
// count above 2 ample chance to appear.
TEST(Tasks, FirstTwoTasksUseTheBoundsOfTheLevelBefore) {
    start_game_headless(5000);
    start_level(20);  // first level after program start: bounds 2..2 when the queue fills
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Task_HowManyBlocksNeeded[i], 2);
    EXPECT_EQ(DIFFICULTY_TASK_MAX, 4);
    bool above_two = false;
    for (int i = 0; i < 200; ++i) {
        Task_Init_Table();
        above_two |= Task_HowManyBlocksNeeded[1] > 2;
        EXPECT_LE(Task_HowManyBlocksNeeded[1], 4);
    }
    EXPECT_TRUE(above_two);
}

// The frame climbs from 0 to 29, stays on 29 for one extra update, and walks back down. At 0 there
// is no such pause, so a full cycle takes 59 updates.
TEST(Tasks, IconAnimationCycle) {
    Task_Block_Icon_Frame = 0;
    Task_Block_Icon_Frame_Direction = 0;
    std::vector<int> cells;
    for (int i = 0; i < 60; ++i) {
        Task_Update_Block_Anim();
        cells.push_back(Task_Block_Icon_Frame);
    }
    EXPECT_EQ(cells[0], 1);
    EXPECT_EQ(cells[28], 29);
    EXPECT_EQ(cells[29], 29);
    EXPECT_EQ(cells[30], 28);
    EXPECT_EQ(cells[57], 1);
    EXPECT_EQ(cells[58], 0);
    EXPECT_EQ(cells[59], 1);
}

// A count of 2 draws no digit and puts the icon 7 right of the given x: 226 becomes 233. Counts of
// 3 and 4 draw one digit and move the icon 15 right, to 241. The next task's smaller icon adds no
// digits.
TEST(Tasks, IconsAndTheirCountAtRest) {
    start_game_headless();
    ingameblock3Image = test_strip(150, "block3.png");
    ingameblock5Image = test_strip(150, "block5.png");
    scorefontsImage = test_strip(20, "score.png");
    struct Case { int count; float icon_x; size_t digits; };
    const Case cases[] = {{2, 233, 0}, {3, 241, 1}, {4, 241, 1}};
    for (const Case& c : cases) {
        Task_HowManyBlocksNeeded[0] = c.count;
        Task_BlockType[0] = 3;
        Task_BlockType[1] = 5;
        // With scale and target both 0 the wobble can't alter the icon.
        task_block_scale = task_block_scale_targ = 0.0f;
        Task_Draw_Tasks_On_The_Screen(284 - 58, 102 + 192, 1, 1.0f, 0, 0.8f);
        Task_Draw_Tasks_On_The_Screen(284 - 62, 102 + 284, 0, 0.7f, 1, 0.6f * 0.8f);
        present_frame();
        auto current = recorder_find("block3.png");
        ASSERT_EQ(current.size(), 1u);
        EXPECT_EQ(current[0].x, c.icon_x);
        EXPECT_EQ(current[0].y, 294);
        EXPECT_FLOAT_EQ(current[0].state.alpha, 0.8f);
        EXPECT_EQ(current[0].state.blend, Blend::alpha);
        auto next = recorder_find("block5.png");
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].x, 242);
        EXPECT_EQ(next[0].y, 386);
        EXPECT_FLOAT_EQ(next[0].state.scale_x, 0.7f);
        auto digits = recorder_find("score.png");
        ASSERT_EQ(digits.size(), 2 * c.digits);
        if (c.digits) {
            // Index 0 is the digit's glow, so index 1 is the digit itself, one pen step of 24 past
            // the start at 226 - 44.
            EXPECT_EQ(digits[1].x, 284 - 58 - 44 + 24);
            EXPECT_EQ(digits[1].cell, c.count);
            EXPECT_FLOAT_EQ(digits[1].state.alpha <= 1.0f, true);
        }
    }
}

TEST(Tasks, WobbleAfterAMetTask) {
    start_game_headless();
    ingameblock1Image = test_strip(150, "block1.png");
    Task_HowManyBlocksNeeded[0] = 2;
    Task_BlockType[0] = 1;
    Task_Completed(2, 1);
    EXPECT_FLOAT_EQ(task_block_scale_targ, 0.12f);
    for (int frame = 1; frame <= 100; ++frame) {
        // Set again before each draw to keep the icon on block 1, the one block image loaded here.
        Task_BlockType[0] = 1;
        Task_Draw_Tasks_On_The_Screen(226, 294, 1, 1.0f, 0, 1.0f);
    }
    EXPECT_EQ(task_block_counter, 0);
    EXPECT_EQ(task_block_scale_targ, 0.0f);
    // The target has dropped to 0 by now, but the scale trails behind it and is still close to
    // 0.12.
    EXPECT_GT(task_block_scale, 0.09f);
    EXPECT_FLOAT_EQ(task_block_wobble, 600.0f);
}

// The targets are 0 at combo 1, start at 0.5 and 0.3 from combo 2, and are the same at 12 as at 8.
// Falling back to 1 clears the targets at once.
TEST(Tasks, ComboGlowTargets) {
    start_game_headless();
    rainbow1281Image = test_strip(1, "rainbow128.png");
    struct Case { int combo; float scale_targ, alpha_targ; };
    const Case cases[] = {{1, 0, 0}, {3, 0.5f, 0.3f}, {2, 0.5f, 0.3f}, {8, 1.0f, 0.8f}, {12, 1.0f, 0.8f},
                          {1, 0, 0}};
    Init_Combo_Counter();
    for (const Case& c : cases) {
        Ingame_Combo_Counter = c.combo;
        Draw_Score_Multiplier(284 - 36, 102 + 369);
        EXPECT_FLOAT_EQ(Combo_Scale_Targ, c.scale_targ) << c.combo;
        EXPECT_FLOAT_EQ(Combo_Alpha_Targ, c.alpha_targ) << c.combo;
    }
    // Closes the frame holding the loop's draws, so that the next one contains a single glow.
    present_frame();
    Draw_Score_Multiplier(284 - 36, 102 + 369);
    present_frame();
    auto glow = recorder_find("rainbow128.png");
    ASSERT_EQ(glow.size(), 1u);
    EXPECT_EQ(glow[0].x, 244);
    EXPECT_EQ(glow[0].y, 471);
    EXPECT_EQ(glow[0].state.blend, Blend::additive);
    // Seven calls have been made by now, and the glow stands at six steps of 1.3 degrees.
    EXPECT_FLOAT_EQ(glow[0].state.rotation, 1.3f * 6);
}

// The arena's fade and wobble, the row sweeps and the no-more-moves bounce.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_view/arena_fade.h"
#include "arena_view/block_anim.h"
#include "arena_view/row_sweeps.h"
#include "view_fixture.h"

// Each test here sets up the arena's global state, calls the per-frame updates by hand with no
// drawing, and reads the globals back, so one update call counts as one frame. The fade tests
// follow alpha and the wobble circle from the start call to rest, while the sweep tests follow the
// animation state and frame number that an effect leaves in each cell.
TEST(ArenaFade, LevelStartFadesInWhileTheCircleShrinks) {
    start_view_test();
    // The first offset depends on both phases, so they start at 0 to give the (0, 100) checked
    // below.
    Arena_Wobble_SinX = Arena_Wobble_SinY = 0.0f;
    Arena_Fade_Wobble_Start(1);
    EXPECT_FLOAT_EQ(Arena_Alpha, 0.0f);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius, 100.0f);
    // The first frame: straight below the rest position, radius as before the change.
    Update_Arena_Fade_Wobble();
    EXPECT_FLOAT_EQ(Arena_Alpha, 0.01f);
    EXPECT_NEAR(Arena_Wobble_OfsX, 0.0f, 1e-4);
    EXPECT_FLOAT_EQ(Arena_Wobble_OfsY, 100.0f);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius, 99.4f);
    int frames = 1, faded_in = 0, still = 0;
    while (frames < 400) {
        Update_Arena_Fade_Wobble();
        frames++;
        if (!faded_in && Arena_Fade_Active == 0) faded_in = frames;
        if (!still && Arena_Wobble_Radius_Direction == 0.0f) still = frames;
    }
    // Alpha gains 0.01 a frame, so it needs 100 frames. The radius loses 0.6 a frame, and 100 /
    // 0.6 = 166.7 gives 167. The tolerance of one frame absorbs float rounding.
    EXPECT_NEAR(faded_in, 100, 1);
    EXPECT_NEAR(still, 167, 1);
    EXPECT_FLOAT_EQ(Arena_Alpha, 1.0f);
    // The offsets keep the last moving frame's small values.
    EXPECT_LT(std::hypot(Arena_Wobble_OfsX, Arena_Wobble_OfsY), 0.6f);
    // An offset uses the radius from before that frame's step, so the last one is about 100 - 166
    // * 0.6 = 0.4 rather than 0.
    EXPECT_GT(std::hypot(Arena_Wobble_OfsX, Arena_Wobble_OfsY), 0.0f);
}

TEST(ArenaFade, ResultsFadeOutWhileTheCircleWidensAndKeepsTurning) {
    start_view_test();
    Arena_Fade_Wobble_Start(1);
    // Fifty frames at 0.01 leave alpha near 0.5, so the fade turns back midway.
    for (int i = 0; i < 50; ++i) Update_Arena_Fade_Wobble();
    const float alpha = Arena_Alpha;
    // Mode 2 during a fade-in turns it back at the current alpha, the circle from 0.
    Arena_Fade_Wobble_Start(2);
    EXPECT_FLOAT_EQ(Arena_Alpha, alpha);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius, 0.0f);
    Update_Arena_Fade_Wobble();
    EXPECT_FLOAT_EQ(Arena_Alpha, alpha - 0.005f);
    // From about 0.5, at 0.005 a frame, the fade-out ends after some 100 frames; the rest show
    // that alpha and radius hold at their limits.
    for (int i = 0; i < 400; ++i) Update_Arena_Fade_Wobble();
    EXPECT_FLOAT_EQ(Arena_Alpha, 0.0f);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius, 80.0f);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius_Direction, 2.0f);
    const float sx = Arena_Wobble_SinX;
    Update_Arena_Fade_Wobble();
    EXPECT_FLOAT_EQ(Arena_Wobble_SinX, sx + 1.2f);
    EXPECT_NEAR(std::hypot(Arena_Wobble_OfsX, Arena_Wobble_OfsY), 80.0f, 1e-3);
    // Any other mode changes nothing.
    Arena_Fade_Wobble_Start(3);
    EXPECT_FLOAT_EQ(Arena_Wobble_Radius, 80.0f);
}

TEST(RowSweeps, CountdownThenOneRowEveryTwoFramesFromTheBottom) {
    start_view_test();
    clear_board();
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid[x][y] = 1;
            Arena_start_block_anim(x, y, 1);
        }
    arenaGrid_Special[5][4] = 1;  // special blocks take no sweep
    effect_hilite_flag_run_counter = 10;
    // Frames count from 1, so 0 means the row has not been swept yet.
    std::vector<int> row_frame(ARENA_HEIGHT, 0);
    for (int f = 1; f <= 40; ++f) {
        Update_Effect_All_Blocks_Hilite();
        // Column 0 stands for its whole row; the special block sits in column 5 and cannot disturb
        // the reading.
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            if (row_frame[y] == 0 && arenaGrid_AnimState[0][y] == 3) row_frame[y] = f;
    }
    // Row 9 changes in frame 10 and row 0 in frame 10 + 2 * 9 = 28, well within the 40 frames run.
    for (int y = 9; y >= 0; --y) EXPECT_EQ(row_frame[y], 10 + 2 * (9 - y)) << "row " << y;
    EXPECT_EQ(effect_hilite_active, 0);
    EXPECT_EQ(arenaGrid_AnimState[5][4], 1);
    // A countdown of 0 starts nothing.
    Arena_start_block_anim(0, 9, 1);
    for (int f = 0; f < 10; ++f) Update_Effect_All_Blocks_Hilite();
    EXPECT_EQ(arenaGrid_AnimState[0][9], 1);
}

TEST(RowSweeps, ANewSweepStartsAgainAtTheBottomAndTheBounceTakesEveryBlock) {
    start_view_test();
    clear_board();
    Run_Effect_All_Blocks_Hilite();
    // Enough frames for the sweep to leave row 9, otherwise the restart below would prove nothing.
    for (int f = 0; f < 7; ++f) Update_Effect_All_Blocks_Hilite();
    EXPECT_LT(effect_hilite_y, 9);
    Run_Effect_All_Blocks_Hilite();
    EXPECT_EQ(effect_hilite_y, 9);
    EXPECT_EQ(effect_hilite_speed, 3);
    arenaGrid_Special[2][2] = 1;
    arenaGrid_AnimState[2][2] = 1;
    // State 1 and frame 17 differ from the bounce's 2 and 30, so any write to the special block
    // would show.
    arenaGrid_Frame[2][2] = 17;
    Run_Effect_Bounce_No_More_Moves();
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (x == 2 && y == 2) continue;
            EXPECT_EQ(arenaGrid_AnimState[x][y], 2);
            EXPECT_EQ(arenaGrid_Frame[x][y], 30);
        }
    EXPECT_EQ(arenaGrid_AnimState[2][2], 1);
    EXPECT_EQ(arenaGrid_Frame[2][2], 17);
}

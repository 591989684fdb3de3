// Flying blocks: the sway and the rise of the exploded group, and its drawing.
#include <gtest/gtest.h>

#include "arena_view/flying_blocks.h"
#include "platform/video/display.h"
#include "view_fixture.h"

// Steps the animation through its whole life, comparing the sway with a table and the rise at
// chosen counters.
TEST(FlyingBlocks, SwaysThenRisesAndSwitchesOffAfter220Frames) {
    start_view_test();
    Start_Flying_Blocks();
    const int xofs[30] = {4, 8, 11, 14, 15, 15, 14, 13, 11, 8, 5, 2, 0, -3, -5,
                          -7, -8, -9, -9, -8, -7, -6, -4, -3, -1, 0, 2, 3, 4, 5};
    struct Rise { int counter, yofs; };
    // The rise starts at counter 20 with 1 px an update and reaches 5 px at counter 61. From there
    // it is even: 38 updates from 62 to 100 add 190 px, and 120 more add 600.
    const Rise rises[] = {{1, 0},     {19, 0},    {20, -1},   {21, -2},    {29, -10},   {30, -12},
                          {40, -32},  {50, -62},  {60, -102}, {61, -107},  {62, -112},  {100, -302},
                          {220, -902}};
    size_t next_rise = 0;
    int last_sway = 0;
    for (int c = 1; c <= 220; ++c) {
        Update_Flying_Blocks();
        ASSERT_EQ(flying_Blocks_Counter, c);
        ASSERT_EQ(flying_Blocks_Active, 1) << "counter " << c;
        if (c <= 30) {
            EXPECT_EQ(flying_Blocks_XOfs, xofs[c - 1]) << "counter " << c;
        }
        // Keeps the last non-zero sway, not the first zero, since the offset already passes
        // through 0 at counters 13 and 26.
        if (flying_Blocks_XOfs != 0) last_sway = c;
        if (next_rise < std::size(rises) && rises[next_rise].counter == c) {
            EXPECT_EQ(flying_Blocks_YOfs, rises[next_rise].yofs) << "counter " << c;
            next_rise++;
        }
    }
    EXPECT_EQ(last_sway, 72);
    // The speed ends near 5.1 while the offset moves 5 px an update, so the fraction is not
    // carried into the offset.
    EXPECT_NEAR(flying_Blocks_Y_Fly_Speed, 5.0999975f, 1e-6);
    // Update 221 still counts but switches the group off. The one after it leaves the counter
    // alone.
    Update_Flying_Blocks();
    EXPECT_EQ(flying_Blocks_Active, 0);
    // Inactive: nothing moves.
    Update_Flying_Blocks();
    EXPECT_EQ(flying_Blocks_Counter, 221);
}

TEST(FlyingBlocks, DrawsTheCopiedGroupAsPlainBlocksWithItsOffsets) {
    start_view_test();
    clear_board();
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_ExplodeColor[x][y] = 0;
    arenaGrid_ExplodeColor[2][5] = 3;  // a special block flies as a plain one
    arenaGrid_ExplodeColor[2][6] = 3;
    arenaGrid_ExplodeColor[3][6] = 5;
    arenaGrid_Special[2][5] = 1;
    Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid();
    Start_Flying_Blocks();
    // At counter 25 both offsets are non-zero, -1 and -6, so the positions below test both. The
    // first block lands at x = 284 - 1 + 92 + 23 = 398 and y = 102 - 6 + 252 + 21 = 369.
    for (int i = 0; i < 25; ++i) Update_Flying_Blocks();
    present_frame();
    // A leftover alpha that the drawer must replace with its own 1.0.
    set_alpha(0.2f);
    DrawArena_Flying_Blocks(284, 102);
    const std::vector<DrawCall> calls = pending_image_calls();
    ASSERT_EQ(calls.size(), 3u);
    struct Want { int x, y, colour; };
    const Want want[] = {{2, 6, 3}, {3, 6, 5}, {2, 5, 3}};  // bottom row first
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(calls[i].path, block_name(1, want[i].colour, "Idle"));
        EXPECT_EQ(calls[i].cell, 0);
        EXPECT_FLOAT_EQ(calls[i].x, 284 + flying_Blocks_XOfs + 46 * want[i].x + 23);
        EXPECT_FLOAT_EQ(calls[i].y, 102 + flying_Blocks_YOfs + 42 * want[i].y + 21);
        EXPECT_FLOAT_EQ(calls[i].state.alpha, 1.0f);
        EXPECT_EQ(calls[i].state.blend, Blend::alpha);
    }
    // A new explosion replaces the group in flight and starts it over.
    arenaGrid_ExplodeColor[2][5] = arenaGrid_ExplodeColor[2][6] = arenaGrid_ExplodeColor[3][6] = 0;
    arenaGrid_ExplodeColor[0][0] = 1;
    // The copy has to replace the whole table: if old cells stayed, the draw below would give more
    // than one block.
    Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid();
    Start_Flying_Blocks();
    EXPECT_EQ(flying_Blocks_YOfs, 0);
    EXPECT_FLOAT_EQ(flying_Blocks_Sin1_Mul, 20.0f);
    present_frame();
    DrawArena_Flying_Blocks(284, 102);
    EXPECT_EQ(pending_image_calls().size(), 1u);
}

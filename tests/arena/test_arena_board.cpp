/*
 * Exercises the board basics: turning a mouse position into a cell, resetting the board and its
 * animation, interpolating, and filling the board at random. The board is a set of global tables
 * indexed [x][y] that outlive each test, so a test first writes the state it depends on. Random
 * results are repeatable because the virtual clock supplies the seed: a test sets the clock, runs
 * the code, then seeds with the same number and replays the draws in the same order.
 */
#include <gtest/gtest.h>

#include "arena/arena_board.h"
#include "arena/random_board.h"
#include "arena_fixture.h"
#include "arena_view/block_anim.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/shockwave.h"
#include "common/easing.h"
#include "platform/system/chance.h"
#include "platform/system/clock.h"
#include "platform/input/input.h"

TEST(ArenaBoard, MouseToCellTruncatesThenClamps) {
    struct Case { int mx, my, cx, cy; };
    // The numbers fit cells of 46 by 42 with the board corner at (284, 102). 329 is 45 into the
    // board and gives column 0, 330 is 46 in and gives 1. 239 lies 45 before the corner and
    // truncates to 0, while 238 gives -1 and needs the clamp, as does 652, which gives 8.
    const Case cases[] = {
        {329, 143, 0, 0}, {330, 144, 1, 1}, {283, 101, 0, 0}, {239, 61, 0, 0},
        {238, 60, 0, 0},  {0, 0, 0, 0},     {605, 479, 6, 8}, {606, 480, 7, 9},
        {651, 521, 7, 9}, {652, 522, 7, 9}, {799, 599, 7, 9}, {20, 590, 0, 9},
    };
    for (const Case& c : cases) {
        input_mouse_move(c.mx, c.my);
        ConvertMouse_Coords_To_Blocks_InGame();
        EXPECT_EQ(mouseCursorX, c.cx) << c.mx;
        EXPECT_EQ(mouseCursorY, c.cy) << c.my;
    }
}

TEST(ArenaBoard, MouseConversionKeepsThePreviousCell) {
    input_mouse_move(330, 144);
    ConvertMouse_Coords_To_Blocks_InGame();
    // This position falls in cell (4, 4), so an Old pair that followed the current cell would
    // fail.
    input_mouse_move(500, 300);
    ConvertMouse_Coords_To_Blocks_InGame();
    EXPECT_EQ(mouseCursorXOld, 1);
    EXPECT_EQ(mouseCursorYOld, 1);
}

TEST(ArenaBoard, InitArenaSetsUpAFreshBoard) {
    clock_use_virtual(4321);
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            // These values differ from what is expected after InitArena, except in the last two
            // tables, whose contents have to survive it.
            arenaGrid_Special[x][y] = 1;
            arenaGrid_Explode_Anim_On[x][y] = 1;
            arenaGrid_ExplodeColor[x][y] = 3;
            arenaGrid_Flying[x][y] = 3;
            arenaGrid_AnimState[x][y] = 3;
            arenaGrid_BlockScaleTimer[x][y] = 7;
            arenaGrid_ParticleColor[x][y] = 2;
            arenaGrid_PaintedArea[x][y] = 1;
        }
    }
    arenaShockWaveEffectMul = 0.5f;
    InitArena();
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            EXPECT_EQ(arenaGrid_Special[x][y], 0);
            EXPECT_EQ(arenaGrid_Explode_Anim_On[x][y], 0);
            EXPECT_FLOAT_EQ(arenaGrid_Explode_Anim_Scale[x][y], 0.2f);
            EXPECT_EQ(arenaGrid_ExplodeColor[x][y], 0);
            EXPECT_EQ(arenaGrid_Flying[x][y], 0);
            EXPECT_EQ(arenaGrid_AnimState[x][y], 1);
            EXPECT_EQ(arenaGrid_AnimDirection[x][y], 0);
            EXPECT_GE(arenaGrid_Frame[x][y], 0);
            EXPECT_LE(arenaGrid_Frame[x][y], 15);
            EXPECT_EQ(arenaGrid_BlockScaleTimer[x][y], 400);
            EXPECT_GE(arenaGrid[x][y], 1);
            EXPECT_LE(arenaGrid[x][y], ingame_Block_Colors);
            // Left for the level start to clear, or never cleared.
            EXPECT_EQ(arenaGrid_ParticleColor[x][y], 2);
            EXPECT_EQ(arenaGrid_PaintedArea[x][y], 1);
        }
    }
    EXPECT_EQ(arenaShockWaveEffectMul, 0.0f);
}

TEST(ArenaBoard, InitArenaDrawsOneFramePerCellInBoardOrder) {
    clock_use_virtual(777);
    InitArena();
    // The frames must be the first 80 draws of this sequence. Rows form the outer loop, so
    // swapping the loops on either side would give the same numbers to other cells.
    seed_random(777);
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) EXPECT_EQ(arenaGrid_Frame[x][y], rand_int(0, 15));
}

TEST(ArenaBoard, ClearBlockAnimPutsEveryBlockAtRest) {
    arenaGrid_BlockYOfs[3][4] = -20.0f;
    arenaGrid_BlockYSpeed[3][4] = 3.0f;
    ClearArena_BlockAnim();
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            EXPECT_EQ(arenaGrid_BlockYOfs[x][y], 0.0f);
            EXPECT_EQ(arenaGrid_BlockYSpeed[x][y], 0.0f);
            EXPECT_EQ(arenaGrid_BlockYSpeedAdd[x][y], 0.2f);
        }
    }
}

TEST(ArenaBoard, LerpEndsAndMiddle) {
    // Plain equality works here because every value is exact in binary: 2 + 8 * 0.5 = 6.
    EXPECT_EQ(Lerp(2.0f, 10.0f, 0.0f), 2.0f);
    EXPECT_EQ(Lerp(2.0f, 10.0f, 1.0f), 10.0f);
    EXPECT_EQ(Lerp(2.0f, 10.0f, 0.5f), 6.0f);
}

TEST(RandomBoard, BlockSquareClipsAtTheRightAndBottomEdges) {
    struct Case { int x, y, w, h; Cells cells; };
    // Each case lists the cells that should change. A 2 by 2 square at (7, 4) loses its right half
    // and keeps (7, 4) and (7, 5); a zero or negative size paints nothing.
    const Case cases[] = {
        {3, 9, 1, 10, {{3, 9}}},
        {7, 9, 2, 2, {{7, 9}}},
        {7, 4, 2, 2, {{7, 4}, {7, 5}}},
        {2, 2, 0, 3, {}},
        {2, 2, 3, -1, {}},
    };
    for (const Case& c : cases) {
        fill_board(1);
        Arena_Generate_Block_Square(c.x, c.y, c.w, c.h, 2);
        int changed = 0;
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x < ARENA_WIDTH; ++x) changed += arenaGrid[x][y] == 2;
        // The count and the list are both needed: together they prove that these cells changed and
        // no others.
        EXPECT_EQ(changed, static_cast<int>(c.cells.size()));
        for (auto [x, y] : c.cells) EXPECT_EQ(arenaGrid[x][y], 2);
    }
}

// The board the rules describe, built from the same seed: rows, runs, squares, singles,
// row drawn before column, colours in turn.
static void expected_random_board(int seed, int colours, int out[8][10]) {
    seed_random(seed);
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 10; ++y) out[x][y] = 1;
    // The counter runs on through all four phases. With 5 colours the 51 rows end on colour 1, so
    // the first run gets colour 2.
    int k = 0;
    auto colour = [&]() { return (k++ % colours) + 1; };
    for (int i = 0; i < 51; ++i) {
        int y = rand_int(0, 9), c = colour();
        for (int x = 0; x < 8; ++x) out[x][y] = c;
    }
    for (int i = 0; i < 51; ++i) {
        // Declarators are evaluated from left to right, so the row draw surely comes first. Two
        // draws as arguments of one call would have no fixed order.
        int y = rand_int(0, 9), x = rand_int(0, 7), c = colour();
        for (int j = y; j < 10; ++j) out[x][j] = c;
    }
    for (int i = 0; i < 151; ++i) {
        int y = rand_int(0, 9), x = rand_int(0, 7), c = colour();
        for (int j = y; j < y + 2 && j < 10; ++j)
            for (int l = x; l < x + 2 && l < 8; ++l) out[l][j] = c;
    }
    for (int i = 0; i < 71; ++i) {
        int y = rand_int(0, 9), x = rand_int(0, 7);
        out[x][y] = colour();
    }
}

TEST(RandomBoard, FollowsThePatternFromItsOwnSeed) {
    for (int colours : {5, 2, 3}) {
        // The clock has to be set before the call, which takes its seed from it.
        clock_use_virtual(9000 + colours);
        Arena_Generate_Random_Starting_Situation(colours);
        // Rows take one draw each, the other shapes two: 51 + 51 * 2 + 151 * 2 + 71 * 2 = 597.
        // Colours cost no draw. Read the count before the expected board is built, because that
        // seeds again.
        EXPECT_EQ(random_draws_since_seed(), 597);
        int expected[8][10];
        expected_random_board(9000 + colours, colours, expected);
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x < ARENA_WIDTH; ++x)
                EXPECT_EQ(arenaGrid[x][y], expected[x][y]) << colours << " " << x << "," << y;
    }
}

TEST(RandomBoard, OneColourGivesAOneColourBoard) {
    clock_use_virtual(55);
    Arena_Generate_Random_Starting_Situation(1);
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) EXPECT_EQ(arenaGrid[x][y], 1);
}

TEST(RandomBoard, LaterDrawsContinueTheSeededSequence) {
    clock_use_virtual(31337);
    seed_random(31337);
    // Skips the draws of the whole board. The range 0 to 9 serves for columns too, as the test
    // counts on each draw advancing the sequence equally whatever its range.
    for (int i = 0; i < 597; ++i) rand_int(0, 9);
    int expected = rand_int(1, 1000000);
    Arena_Generate_Random_Starting_Situation(5);
    EXPECT_EQ(rand_int(1, 1000000), expected);
}

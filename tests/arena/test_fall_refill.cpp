/*
 * Closes the gaps in the columns after an explosion, fills the top with new blocks and animates
 * the fall. The grid changes at once; what falls is the vertical offset of each block, which
 * starts negative and is driven to 0 by Update_BlockAnim_YOfs once the wait counter has run down.
 * The fall step comes before the refill, which then finds the gaps gathered at the top.
 */
#include <gtest/gtest.h>

#include "arena/arena_board.h"
#include "arena/fall_refill.h"
#include "arena_fixture.h"
#include "arena_view/block_anim.h"
#include "platform/system/chance.h"

namespace {

// Frames of the fall animation until a block starting at offset lands (step 1 is the
// first step after the wait), with the acceleration of a level start.
int landing_step(float offset) {
    // Speeds build up even for blocks at rest, so without this reset a second measurement would
    // start at full speed.
    ClearArena_BlockAnim();
    arenaWaitCounterBlocksFall = 0;
    arenaGrid_BlockYOfs[0][0] = offset;
    // The limit turns a block that does not land into a result of -1 instead of an endless loop.
    for (int step = 1; step < 500; ++step) {
        Update_BlockAnim_YOfs();
        if (arenaGrid_BlockYOfs[0][0] == 0.0f) return step;
    }
    return -1;
}

}  // namespace

TEST(FallRefill, LandingStepsFromAStandingStart) {
    // A step moves by the old speed and then adds 0.2, so n steps cover 0.1 * n * (n - 1): 21
    // steps give 42, one cell. The speed levels off near 7.2, so a drop of 560 takes 37 steps for
    // the first 133.2 and 60 more for the rest, 97 in all.
    const std::pair<float, int> cases[] = {
        {-42, 21}, {-84, 30}, {-126, 37}, {-168, 42}, {-210, 48}, {-252, 54}, {-294, 60},
        {-336, 66}, {-378, 72}, {-182, 44}, {-224, 50}, {-266, 56}, {-308, 62}, {-350, 68},
        {-392, 73}, {-434, 79}, {-476, 85}, {-518, 91}, {-560, 97},
    };
    for (auto [offset, step] : cases) EXPECT_EQ(landing_step(offset), step) << offset;
}

TEST(FallRefill, LandingStartsTheBounceAndTopSpeedIsAbout7Point2) {
    ClearArena_BlockAnim();
    arenaGrid[0][0] = 1;
    arenaGrid_Special[0][0] = 0;
    arenaGrid_BlockYOfs[0][0] = -42.0f;
    arenaGrid_AnimState[0][0] = 1;
    for (int i = 0; i < 21; ++i) Update_BlockAnim_YOfs();
    EXPECT_EQ(arenaGrid_AnimState[0][0], 2);
    EXPECT_EQ(arenaGrid_Frame[0][0], 30);
    for (int i = 0; i < 100; ++i) Update_BlockAnim_YOfs();
    // Adding 0.2f over and over in float ends slightly below 7.2, and the exact comparison pins
    // that value.
    EXPECT_EQ(arenaGrid_BlockYSpeed[3][3], 7.1999974f);  // a block at rest accelerates too
    EXPECT_EQ(arenaGrid_BlockYOfs[3][3], 0.0f);
}

TEST(FallRefill, WaitHoldsTheFallAndTheFirstStepComesInFrameW) {
    ClearArena_BlockAnim();
    arenaGrid_BlockYOfs[2][5] = -42.0f;
    arenaWaitCounterBlocksFall = 60;
    // These 59 calls just count the wait down; the next one ends it and takes the first step
    // itself.
    for (int frame = 1; frame < 60; ++frame) Update_BlockAnim_YOfs();
    EXPECT_EQ(arenaGrid_BlockYSpeed[2][5], 0.0f);
    Update_BlockAnim_YOfs();  // frame 60: first step, speed 0 so no movement yet
    EXPECT_EQ(arenaGrid_BlockYOfs[2][5], -42.0f);
    EXPECT_FLOAT_EQ(arenaGrid_BlockYSpeed[2][5], 0.2f);
    // With the step of frame 60 this makes 21, the number needed for one cell.
    for (int i = 0; i < 20; ++i) Update_BlockAnim_YOfs();
    EXPECT_EQ(arenaGrid_BlockYOfs[2][5], 0.0f);
}

TEST(FallRefill, ColumnClosesItsGapsKeepingOrderAndFlags) {
    set_board({
        "2.......", "0.......", "3.......", "0.......", "1.......",
        "1.......", "1.......", "1.......", "1.......", "1.......",
    });
    // The flag belongs to the block of colour 3 and has to move down with it.
    arenaGrid_Special[0][2] = 1;
    ClearArena_BlockAnim();
    AfterExplosion_BlocksFallDown(60);
    EXPECT_EQ(arenaWaitCounterBlocksFall, 60);
    EXPECT_EQ(arenaGrid[0][3], 3);
    EXPECT_EQ(arenaGrid_Special[0][3], 1);
    EXPECT_EQ(arenaGrid_BlockYOfs[0][3], -42.0f);
    EXPECT_EQ(arenaGrid[0][2], 2);
    EXPECT_EQ(arenaGrid_Special[0][2], 0);
    EXPECT_EQ(arenaGrid_BlockYOfs[0][2], -42.0f);  // fell two rows, keeps the last shift's offset
    EXPECT_EQ(arenaGrid[0][1], 0);
    EXPECT_EQ(arenaGrid[0][0], 0);
    EXPECT_EQ(arenaGrid_BlockYOfs[0][4], 0.0f);
    EXPECT_EQ(HowManyEmptySpacesInThisColumn(0), 2);
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    // New blocks start 140 above their cell plus 42 for each gap in the column: 2 * 42 + 140 =
    // 224. Both get the same offset, so filling the first gap does not lower the count used for
    // the second.
    EXPECT_EQ(arenaGrid_BlockYOfs[0][0], -224.0f);
    EXPECT_EQ(arenaGrid_BlockYOfs[0][1], -224.0f);
    EXPECT_EQ(HowManyEmptySpacesInThisColumn(0), 0);
}

TEST(FallRefill, TopOfColumnExplosionMovesNothing) {
    set_board({
        "0.......", "0.......", "........", "........", "........",
        "........", "........", "........", "........", "........",
    });
    ClearArena_BlockAnim();
    AfterExplosion_BlocksFallDown(60);
    // The gaps are already at the top, so no block has anything to fall into.
    for (int y = 2; y < 10; ++y) EXPECT_EQ(arenaGrid_BlockYOfs[0][y], 0.0f);
    EXPECT_EQ(arenaGrid[0][0], 0);
}

TEST(FallRefill, RefillDrawsInBoardOrder) {
    set_board({
        "0..00...", "...0....", "........", "........", "........",
        "........", "........", "........", "........", "........",
    });
    seed_random(99);
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    EXPECT_EQ(random_draws_since_seed(), 4);
    seed_random(99);
    // One colour is drawn per gap, row by row, which is why (4, 0) comes before (3, 1).
    for (auto [x, y] : Cells{{0, 0}, {3, 0}, {4, 0}, {3, 1}}) EXPECT_EQ(arenaGrid[x][y], rand_int(1, 5));
    EXPECT_EQ(arenaGrid_BlockYOfs[3][0], -(2 * 42 + 140.0f));
    EXPECT_EQ(arenaGrid_BlockYOfs[4][0], -(42 + 140.0f));
}

TEST(FallRefill, PendingSpecialBlockTakesTheLastFilledCell) {
    std::vector<std::string> rows(10, "........");
    for (int y = 0; y < 4; ++y) rows[y] = ".0...0..";
    set_board(rows);
    Special_Block_From_Next_Drop = 4;
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    // Both columns have four gaps, and in row order the last of the eight is (5, 3). The pending
    // value becomes its colour.
    EXPECT_EQ(arenaGrid[5][3], 4);
    EXPECT_EQ(arenaGrid_Special[5][3], 1);
    EXPECT_EQ(Special_Block_From_Next_Drop, 0);
    int specials = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) specials += arenaGrid_Special[x][y];
    EXPECT_EQ(specials, 1);
}

TEST(FallRefill, EmptyBoardRefillsWithOffset560AndSpecialInTheLastCell) {
    fill_board(0);
    Special_Block_From_Next_Drop = 2;
    AfterExplosion_BlocksFallDown(60);
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    // Ten gaps in every column give 10 * 42 + 140 = 560.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(arenaGrid_BlockYOfs[x][y], -560.0f);
    EXPECT_EQ(arenaGrid_Special[7][9], 1);
    EXPECT_EQ(arenaGrid[7][9], 2);
}

TEST(FallRefill, PendingSpecialStaysWhenNothingIsFilled) {
    set_board(std::vector<std::string>(10, "........"));
    Special_Block_From_Next_Drop = 3;
    AfterExplosion_GenerateNewBlocksToEmptySpaces();
    // The request is kept for a later refill, because there was no new block to carry it.
    EXPECT_EQ(Special_Block_From_Next_Drop, 3);
}

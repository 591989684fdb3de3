/*
 * Measures connected groups of one colour, empties painted cells and keeps the trail of a stroke.
 * Boards are drawn as ten rows of text in which digits are colours and 0 is an empty cell.
 * Measuring leaves the colour and the counted cells in globals, while the explosion works from the
 * paint marks and leaves them standing, so clearing them is a separate step.
 */
#include <gtest/gtest.h>

#include "arena/arena_board.h"
#include "arena/arena_group.h"
#include "arena_fixture.h"

TEST(ArenaGroup, GroupSizes) {
    set_board({
        "11......",
        "........",
        "2.2.....",
        "........",
        ".3......",
        "3.......",
        "........",
        "..202...",
        "........",
        "........",
    });
    struct Case { int x, y, size; };
    // A lone block reports 0 and not 1, which makes 2 the smallest size of a real group.
    const Case cases[] = {
        {0, 0, 2}, {1, 0, 2},   // a pair measures 2 from either block
        {0, 2, 0}, {2, 2, 0},   // same colour with another between: lone
        {1, 4, 0}, {0, 5, 0},   // touching at a corner only: lone
        {2, 7, 0},              // lone
        {3, 7, 0},              // an empty cell is followed like a colour: lone here
        {7, 9, 0},              // corner cell of the board
    };
    for (const Case& c : cases) EXPECT_EQ(CalcAreaSizeInBlocks(c.x, c.y), c.size) << c.x << "," << c.y;
}

TEST(ArenaGroup, OneColourBoardMeasures80FromAnyCorner) {
    fill_board(3);
    EXPECT_EQ(CalcAreaSizeInBlocks(0, 0), 80);
    // Starting again from the opposite corner shows that marks left by the first call do not
    // shorten the second.
    EXPECT_EQ(CalcAreaSizeInBlocks(7, 9), 80);
    EXPECT_EQ(g_blockColor, 3);
    int marked = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) marked += arenaGrid_Counted[x][y];
    EXPECT_EQ(marked, 80);
}

TEST(ArenaGroup, ExplosionEmptiesExactlyThePaintedCells) {
    set_board({
        "112.....", "1.......", "........", "........", "........",
        "........", "........", "........", "........", "........",
    });
    ClearArena_PaintedAreaMap();
    EXPECT_EQ(CalculateArenaPaintedArea(), 0);
    EXPECT_EQ(ExplodeArenaPaintedArea(), 0);
    EXPECT_EQ(arenaGrid[0][0], 1);

    // An unpainted cell gets a particle colour of its own to show that the explosion leaves such
    // cells alone.
    arenaGrid_ParticleColor[5][5] = 4;
    arenaGrid_PaintedArea[0][0] = arenaGrid_PaintedArea[1][0] = arenaGrid_PaintedArea[0][1] = 1;
    EXPECT_EQ(CalculateArenaPaintedArea(), 3);
    EXPECT_EQ(ExplodeArenaPaintedArea(), 3);
    for (auto [x, y] : Cells{{0, 0}, {1, 0}, {0, 1}}) {
        EXPECT_EQ(arenaGrid[x][y], 0);
        EXPECT_EQ(arenaGrid_ExplodeColor[x][y], 1);
        EXPECT_EQ(arenaGrid_ParticleColor[x][y], 1);
        EXPECT_EQ(arenaGrid_PaintedArea[x][y], 1);
    }
    EXPECT_EQ(arenaGrid[2][0], 2);
    EXPECT_EQ(arenaGrid_ExplodeColor[2][0], 0);
    EXPECT_EQ(arenaGrid_ParticleColor[5][5], 4);
}

TEST(ArenaGroup, TrailAppendsDropsAndCaps) {
    // Slot 80 lies just past the 80 usable positions. It is dirtied so that the reset is seen to
    // cover it.
    Trail_Table_X[80] = 9;
    Trail_Init();
    EXPECT_EQ(Trail_Block_Count, 0);
    EXPECT_EQ(Trail_Table_X[80], 0);
    // Dropping from an empty trail must not push the count below zero.
    Trail_Delete_BlockPosition(0, 0);
    EXPECT_EQ(Trail_Block_Count, 0);
    Trail_Add_BlockPosition(3, 4);
    EXPECT_EQ(Trail_Block_Count, 1);
    EXPECT_EQ(Trail_Table_X[0], 3);
    EXPECT_EQ(Trail_Table_Y[0], 4);
    Trail_Add_BlockPosition(4, 4);
    // The arguments do not choose the entry: (0, 0) is not in the trail, yet the newest position
    // goes.
    Trail_Delete_BlockPosition(0, 0);
    EXPECT_EQ(Trail_Block_Count, 1);
    EXPECT_EQ(Trail_Table_X[1], 4);  // the dropped entry stays until overwritten
    Trail_Add_BlockPosition(3, 5);
    EXPECT_EQ(Trail_Table_X[1], 3);
    EXPECT_EQ(Trail_Table_Y[1], 5);
    // Two positions are stored already, so 78 of these fit and the other 22 are ignored without
    // reaching slot 80.
    for (int i = 0; i < 100; ++i) Trail_Add_BlockPosition(7, 7);
    EXPECT_EQ(Trail_Block_Count, 80);
    EXPECT_EQ(Trail_Table_X[80], 0);
}

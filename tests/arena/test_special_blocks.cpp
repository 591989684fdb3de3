/*
 * Covers the life of the special block flags: cleared at level start, used up when their group
 * explodes, or paid out as bonuses at level end. The tests write the board grids directly and then
 * call the arena functions, so each first builds a board and clears what it relies on.
 */
#include <gtest/gtest.h>

#include "arena/special_blocks.h"
#include "arena_play.h"

TEST(SpecialBlocks, LevelEndAwardsInRowOrder) {
    struct Award { int frame; int64_t points; };
    struct Case { Cells specials; int combo; std::vector<Award> awards; int done; };
    // Nothing is paid before frame 150. A special at (0, 0) pays right then, and each other one
    // takes 80 frames more, so (3, 2) alone pays at 230. Points are 100000 * combo * position in
    // the sequence: with combo 3 the third award is 900000. The done flag comes up in the frame of
    // the last award.
    const Case cases[] = {
        {{}, 1, {}, 150},
        {{{0, 0}}, 1, {{150, 100000}}, 150},
        {{{3, 2}}, 1, {{230, 100000}}, 230},
        {{{3, 2}, {5, 7}}, 1, {{230, 100000}, {310, 200000}}, 310},
        {{{0, 0}, {3, 2}, {5, 7}}, 3, {{150, 300000}, {230, 600000}, {310, 900000}}, 310},
    };
    for (const Case& c : cases) {
        set_board_without_groups();
        Arena_Special_Blocks_Init_On_Level_Start();
        for (auto [x, y] : c.specials) arenaGrid_Special[x][y] = 1;
        Ingame_Combo_Counter = c.combo;
        score_Current_Level = 0;
        Init_Glint_Blocks_Bonuses_State();
        std::vector<Award> got;
        int done_frame = 0;
        for (int frame = 1; frame <= 400; ++frame) {
            int64_t before = score_Current_Level;
            Update_Glint_Blocks_Bonuses_State();
            // An award is noticed only as a change in the running score, which gives both its
            // frame and its size.
            if (score_Current_Level != before) got.push_back({frame, score_Current_Level - before});
            if (glint_blocks_state_done == 1 && done_frame == 0) done_frame = frame;
        }
        ASSERT_EQ(got.size(), c.awards.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].frame, c.awards[i].frame);
            EXPECT_EQ(got[i].points, c.awards[i].points);
        }
        EXPECT_EQ(done_frame, c.done);
        for (auto [x, y] : c.specials) EXPECT_EQ(arenaGrid_Special[x][y], 1);  // awards leave the flags
    }
}

TEST(SpecialBlocks, CheckWithoutSpecialChangesNothing) {
    set_board_without_groups();
    ClearArena_ExplodeColor();
    arenaGrid_ExplodeColor[2][2] = 3;
    arenaGrid[2][2] = 0;
    EXPECT_EQ(Arena_Check_If_There_Was_Special_Blocks(), 0);
    EXPECT_EQ(arenaGrid[3][3], 1 + (3 + 6) % 3);
}

TEST(SpecialBlocks, TwoSpecialsInTheGroupClearOnce) {
    set_board_without_groups();
    ClearArena_ExplodeColor();
    for (int x : {0, 1}) {
        arenaGrid_ExplodeColor[x][0] = 2;
        arenaGrid_Special[x][0] = 1;
        arenaGrid[x][0] = 0;
    }
    // 80 is the whole 8 x 10 board counted once, although two flags were set. Both flags are used
    // up, and each cell takes the exploding group's colour, 2.
    EXPECT_EQ(Arena_Check_If_There_Was_Special_Blocks(), 80);
    EXPECT_EQ(arenaGrid_Special[0][0], 0);
    EXPECT_EQ(arenaGrid_Special[1][0], 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(arenaGrid_ExplodeColor[x][y], 2);
}

// The flag array is larger than the board, so (7, 9) is the last cell that the reset reaches.
TEST(SpecialBlocks, LevelStartClearsTheFlags) {
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x) arenaGrid_Special[x][y] = 1;
    Arena_Special_Blocks_Init_On_Level_Start();
    EXPECT_EQ(arenaGrid_Special[7][9], 0);
    EXPECT_EQ(arenaGrid_Special[8][9], 1);  // outside the board: untouched
}

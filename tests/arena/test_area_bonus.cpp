/*
 * Finds the largest filled rectangle in drawn pictures of marks and measures runs and vertical
 * stretches in them. Each picture is copied into the shared table g_marks, which is indexed column
 * first, so every test fills it before calling the code. The search returns the area and leaves
 * the place and size in the Area_Bonus globals, which are read straight after the call.
 */
#include <gtest/gtest.h>

#include "arena/area_bonus.h"

namespace {
ArenaTable g_marks;

void mark(const std::vector<std::string>& rows) {
    // All 80 cells are written, so no mark of an earlier picture survives. Rows are indexed
    // without a check: pass at least ten strings of eight characters.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) g_marks[x][y] = rows[y][x] == '#' ? 1 : 0;
}
}  // namespace

TEST(AreaBonus, LargestRectangleWithBothSidesAtLeastTwo) {
    struct Case { std::vector<std::string> rows; int area, x, y, w, h; };
    // A side of 1 does not count, so a full row of 8 gives area 0. In the fourth picture the top
    // row is 4 wide but just three columns go on down, so 3 by 3 = 9 wins.
    const Case cases[] = {
        {{"........", "........", "........", "........", "...##...", "...##...",
          "........", "........", "........", "........"}, 4, 3, 4, 2, 2},
        {{"########", "........", "........", "........", "........", "........",
          "........", "........", "........", "........"}, 0, 0, 0, 0, 0},
        {{"#.......", "##......", ".##.....", "..#.....", "........", "........",
          "........", "........", "........", "........"}, 0, 0, 0, 0, 0},
        {{"####....", "###.....", "###.....", "........", "........", "........",
          "........", "........", "........", "........"}, 9, 0, 0, 3, 3},
        {{"####....", ".##.....", "........", "........", "........", "........",
          "........", "........", "........", "........"}, 4, 1, 0, 2, 2},
        {{"###.....", "###.....", "..###...", "....##..", "....##..", "....##..",
          "........", "........", "........", "........"}, 6, 0, 0, 3, 2},
        {{"########", "########", "########", "########", "########", "########",
          "########", "########", "########", "########"}, 80, 0, 0, 8, 10},
        {{"##......", "##......", "##......", "........", "........", "........",
          "........", "........", "........", "........"}, 6, 0, 0, 2, 3},
    };
    for (const Case& c : cases) {
        mark(c.rows);
        // The nines make sure that the zeros expected for a picture without a rectangle are
        // written by the search.
        Set_Area_Bonus_Coordinates(9, 9, 9, 9);
        EXPECT_EQ(Find_Largest_Square_Area_From_Exploded_Grid(g_marks), c.area) << c.rows[0];
        EXPECT_EQ(Area_Bonus_X, c.x);
        EXPECT_EQ(Area_Bonus_Y, c.y);
        EXPECT_EQ(Area_Bonus_Width, c.w);
        EXPECT_EQ(Area_Bonus_Height, c.h);
    }
}

TEST(AreaBonus, RunsAndStretches) {
    mark({".###.##.", ".##.....", ".###....", "........", "........", "........",
          "........", "........", "........", "........"});
    EXPECT_EQ(Return_How_Wide_Of_This_Block_Type(g_marks, 1, 0), 3);
    EXPECT_EQ(Return_How_Wide_Of_This_Block_Type(g_marks, 5, 0), 2);
    EXPECT_EQ(Return_Does_This_Width_Fit(g_marks, 0, 0, 1), 0);
    EXPECT_EQ(Return_Does_This_Width_Fit(g_marks, 1, 1, 3), 0);
    EXPECT_EQ(Top_Y_For_This_Width(g_marks, 1, 2, 2), 0);
    // Width 3 stops at row 2 because (3, 1) is clear, while width 2 climbs on to row 0.
    EXPECT_EQ(Top_Y_For_This_Width(g_marks, 1, 2, 3), 2);
    EXPECT_EQ(Bottom_Y_For_This_Width(g_marks, 1, 0, 2), 2);
    EXPECT_EQ(Bottom_Y_For_This_Width(g_marks, 1, 5, 2), 5);  // row 5 does not fit
}

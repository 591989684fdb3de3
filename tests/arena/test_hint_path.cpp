/*
 * Searches for a stroke that visits every block of a one-colour group once, moving one cell
 * sideways, up or down at a time. The search goes depth first from the given cell, keeps its path
 * on a stack with a table of marks, and gives up when a visit budget is spent. A success is copied
 * to the HintPath_Found tables, which then stay until the next success. Paths are stored from
 * index 1, and all of this state is global.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "arena_fixture.h"

namespace {

Cells found_stroke() {
    Cells cells;
    for (int i = 1; i <= HintPath_Found_Len; ++i) cells.push_back({HintPath_Found_X[i], HintPath_Found_Y[i]});
    return cells;
}

bool stroke_from(int x, int y) {
    Find_Hint_Path(x, y);
    // This flag speaks for the latest search, unlike the stored length, which may belong to an
    // earlier one.
    return HintPath_Found == 1;
}

const std::vector<std::string> SQUARE_2X2 = {
    "11......", "11......", "........", "........", "........",
    "........", "........", "........", "........", "........",
};
const std::vector<std::string> BLOCK_2X3 = {
    "11......", "11......", "11......", "........", "........",
    "........", "........", "........", "........", "........",
};

}  // namespace

TEST(HintPath, StrokesFoundFirstInDepthFirstOrder) {
    struct Case { std::vector<std::string> board; int x, y; Cells stroke; };
    // Several strokes fit the square and the 2 by 3 block, so the lists pin the order in which
    // neighbours are tried. From (0, 0) right wins over down, and at (1, 1) of the larger block
    // down wins over left, though both lead to a full stroke.
    const Case cases[] = {
        {SQUARE_2X2, 0, 0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {SQUARE_2X2, 1, 1, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {BLOCK_2X3, 0, 0, {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}, {0, 1}}},
        {BLOCK_2X3, 1, 1, {{1, 1}, {1, 0}, {0, 0}, {0, 1}, {0, 2}, {1, 2}}},
        {{"........", "........", "........", "........", "....11..",
          "........", "........", "........", "........", "........"}, 5, 4, {{5, 4}, {4, 4}}},
        {{"........", "........", "........", "........", "....11..",
          "........", "........", "........", "........", "........"}, 4, 4, {{4, 4}, {5, 4}}},
    };
    for (const Case& c : cases) {
        set_board(c.board);
        Find_Hint_Path(c.x, c.y);
        EXPECT_EQ(HintPath_Found, 1);
        EXPECT_EQ(found_stroke(), c.stroke) << c.x << "," << c.y;
        EXPECT_EQ(Get_Current_Found_Path_Len(), static_cast<int>(c.stroke.size()));
        EXPECT_EQ(Get_Current_Found_Path_X(), c.x);
        EXPECT_EQ(Get_Current_Found_Path_Y(), c.y);
        EXPECT_EQ(Get_Current_Found_Area_Color(), 1);
        // The stack and the marks hold the found stroke.
        EXPECT_EQ(HintPath_Len, static_cast<int>(c.stroke.size()));
        for (auto [x, y] : c.stroke) EXPECT_EQ(arenaGrid_HintPath_Marked[x][y], 1);
    }
}

TEST(HintPath, ShapesWithAndWithoutAStroke) {
    const std::vector<std::string> L = {
        "........", "........", "........", "...1....", "...11...",
        "........", "........", "........", "........", "........",
    };
    const std::vector<std::string> T = {
        "........", "........", "..111...", "...1....", "........",
        "........", "........", "........", "........", "........",
    };
    struct Case { const std::vector<std::string>* board; int x, y; bool found; };
    // The L has no stroke from its corner (3, 4), because going to one end cuts off the other. The
    // T has three arms, and a stroke can end in just two of them, so every start fails.
    const Case cases[] = {
        {&L, 3, 3, true}, {&L, 4, 4, true}, {&L, 3, 4, false},
        {&T, 2, 2, false}, {&T, 3, 2, false}, {&T, 4, 2, false}, {&T, 3, 3, false},
    };
    for (const Case& c : cases) {
        set_board(*c.board);
        EXPECT_EQ(stroke_from(c.x, c.y), c.found) << c.x << "," << c.y;
        // Zero here means that the search tried everything, so a miss proves that no stroke
        // exists.
        EXPECT_EQ(abort_this_area, 0);
    }
}

TEST(HintPath, LoneBlockHasNoStrokeAndStaysOnTheStack) {
    set_board_without_groups();
    Find_Hint_Path(3, 3);
    EXPECT_EQ(HintPath_Current_Area_Size, 0);
    EXPECT_EQ(HintPath_Found, 0);
    // The start block is pushed, marked and counted as a visit, and is not taken back when the
    // search fails.
    EXPECT_EQ(HintPath_Len, 1);
    EXPECT_EQ(arenaGrid_HintPath_Marked[3][3], 1);
    EXPECT_EQ(total_iteration_count, 1);
}

TEST(HintPath, FiveByFiveSquareFromTheCornerParityOnly) {
    std::vector<std::string> rows(10, "........");
    for (int y = 2; y < 7; ++y) rows[y] = ".11111..";
    set_board(rows);
    int found = 0;
    for (int y = 2; y < 7; ++y) {
        for (int x = 1; x < 6; ++x) {
            // Colour the 25 cells like a chessboard: the corners' shade has 13, the other 12. A
            // stroke alternates shades, so it must start on the larger one, and the other 12
            // starts are hopeless.
            bool corner_parity = (x + y) % 2 == (1 + 2) % 2;
            bool got = stroke_from(x, y);
            EXPECT_EQ(got, corner_parity) << x << "," << y;
            if (!corner_parity) {
                EXPECT_EQ(abort_this_area, 1);   // cut off by the budget
                EXPECT_EQ(HintPath_Len, 1);      // everything popped but the start block
                // The visit that exceeds the budget is counted too, hence the extra one.
                EXPECT_EQ(total_iteration_count, HINT_PATH_VISIT_BUDGET + 1);
            }
            found += got;
        }
    }
    EXPECT_EQ(found, 13);
    // The last start, (5, 6), has the corner parity and succeeds, so this flag outlasts later
    // searches that were not cut off.
    EXPECT_EQ(AREA_WAS_ABORTED, 1);
}

TEST(HintPath, OneColourBoardHas48StartsIncludingRowZero) {
    fill_board(2);
    int found = 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            bool got = stroke_from(x, y);
            if (y == 0) {
                EXPECT_TRUE(got) << x;
            }
            if (got) {
                EXPECT_EQ(HintPath_Found_Len, 80);
                // A stroke: distinct cells, each a step from the one before.
                bool seen[8][10] = {};
                for (int i = 1; i <= 80; ++i) {
                    int cx = HintPath_Found_X[i], cy = HintPath_Found_Y[i];
                    EXPECT_FALSE(seen[cx][cy]);
                    seen[cx][cy] = true;
                    if (i > 1) {
                        EXPECT_EQ(std::abs(cx - HintPath_Found_X[i - 1]) +
                                      std::abs(cy - HintPath_Found_Y[i - 1]), 1);
                    }
                }
            } else {
                // A board with an even side has a closed loop through all cells, so every start
                // has a stroke. The 32 misses come from the budget, and the total of 48 depends on
                // its size and on the order of neighbours.
                EXPECT_EQ(abort_this_area, 1);
            }
            found += got;
        }
    }
    EXPECT_EQ(found, 48);
}

TEST(HintPath, SearchWithoutStrokeKeepsTheEarlierCopy) {
    set_board({
        "11......", "11......", "........", "........", "........",
        "........", "........", "...1....", "..111...", "........",
    });
    Find_Hint_Path(0, 0);
    // Stop here on failure, since the comparison below means nothing without a first stroke.
    ASSERT_EQ(HintPath_Found, 1);
    Cells before = found_stroke();
    Find_Hint_Path(3, 8);  // the T: no stroke
    EXPECT_EQ(HintPath_Found, 0);
    EXPECT_EQ(found_stroke(), before);
    // The start is still that of the first group and not 3, so check HintPath_Found before using
    // the stored path.
    EXPECT_EQ(Get_Current_Found_Path_X(), 0);
}

TEST(HintPath, MarksOutsideTheBoardAreNeverTouched) {
    fill_board(1);
    // Starting along the bottom row presses the search against the lower edge and both sides. The
    // mark table is larger than the board, so a step outside would leave a mark there.
    for (int x = 0; x < 8; ++x) Find_Hint_Path(x, 9);
    for (int x = 0; x < HINT_MARK_TABLE_X; ++x)
        for (int y = 0; y < HINT_MARK_TABLE_Y; ++y)
            if (x >= 8 || y >= 10) {
                EXPECT_EQ(arenaGrid_HintPath_Marked[x][y], 0);
            }
    EXPECT_EQ(HintPath_X[0], 0);
    EXPECT_EQ(HintPath_Found_X[0], 0);
    // A stroke has at most 80 blocks and begins at index 1, so slot 0 and the slots from 81 on
    // stay zero.
    for (int i = 81; i < HINT_PATH_TABLE_SIZE; ++i) EXPECT_EQ(HintPath_Found_X[i], 0);
}

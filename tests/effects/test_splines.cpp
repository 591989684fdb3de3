// The curve along the painted path: its dots for short trails, the wobble that circles
// each dot from frame to frame, and the table bounds of the longest trail.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/arena_board.h"
#include "arena/arena_group.h"
#include "effects/splines.h"
#include "effects_fixture.h"
#include "platform/system/mathdeg.h"

namespace {

struct Cell {
    int x, y;
};

// Writes only the count and that many entries; older cells stay behind them in the tables. The
// trail must fit the tables, as nothing is checked here.
void set_trail(const std::vector<Cell>& cells) {
    Trail_Block_Count = static_cast<int32_t>(cells.size());
    for (size_t k = 0; k < cells.size(); ++k) {
        Trail_Table_X[k] = cells[k].x;
        Trail_Table_Y[k] = cells[k].y;
    }
}

struct Dot {
    int x, y;
};

// Copies only the dots of the last Draw_Splines, as the result tables may hold older ones further
// on.
std::vector<Dot> dots() {
    std::vector<Dot> out;
    for (int k = 0; k < totalSplineDotsGenerated; ++k) out.push_back({splineResultDotX[k], splineResultDotY[k]});
    return out;
}

}  // namespace

// Each cell yields 8 dots. Cells are 46 apart across and 42 down, and a cell's point is 24 in from
// its corner, so cell (1, 1) lies at 284 + 46 + 24 = 354 and 102 + 42 + 24 = 168. The curve starts
// on the first cell's point and ends on the last one's.
TEST(Splines, DotsOfShortTrails) {
    start_effects_test();
    create_curve_tables();
    const struct {
        const char* what;
        std::vector<Cell> trail;
        std::vector<Dot> want;  // the dots before the wobble; y -1: any
    } cases[] = {
        {"one cell", {{2, 3}}, std::vector<Dot>(8, Dot{284 + 92 + 24, 102 + 126 + 24})},
        {"two cells across",
         {{0, 0}, {1, 0}},
         {{308, 126}, {308, 126}, {308, 126}, {310, 126}, {312, 126}, {316, 126}, {320, 126}, {325, 126},
          {331, 126}, {336, 126}, {341, 126}, {345, 126}, {349, 126}, {351, 126}, {353, 126}, {354, 126}}},
        {"round a corner",
         {{0, 0}, {1, 0}, {1, 1}},
         {{308, 126}, {308, 126}, {308, 126}, {310, 126}, {312, 126}, {316, 126}, {320, 126}, {325, 126},
          {331, 126}, {336, 126}, {341, 126}, {345, 128}, {349, 130}, {351, 133}, {353, 137}, {354, 141},
          {354, 147}, {354, -1}, {354, -1}, {354, -1}, {354, -1}, {354, -1}, {354, -1}, {354, 168}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set_trail(c.trail);
        Draw_Splines();
        const std::vector<Dot> got = dots();
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t k = 0; k < got.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(got[k].x, c.want[k].x);
            if (c.want[k].y >= 0) {
                EXPECT_EQ(got[k].y, c.want[k].y);
            }
        }
        present_frame();
    }
    // The last segment runs straight down from (354, 147) to (354, 168).
    for (int k = 16; k < 24; ++k) {
        // Reads the dots left by the last case of the table, so the corner trail has to stay last.
        // It covers the heights marked -1 there by asking only that they never go back up.
        EXPECT_EQ(splineResultDotX[k], 354);
        if (k > 16) {
            EXPECT_GE(splineResultDotY[k], splineResultDotY[k - 1]);
        }
    }
}

TEST(Splines, EachDotCirclesItsPlaceAndTheWobbleMovesOnEveryFrame) {
    start_effects_test();
    create_curve_tables();
    // The wobble is a global that carries on from one draw to the next, so it needs a known start.
    splineSinWobble = 0.0f;
    set_trail({{0, 0}, {1, 0}});
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        // Degrees: the wobble gains 1.5 a frame and each dot runs 5 ahead of the one before. Dot
        // 15 in frame 2 is at 3 + 75 = 78.
        const double w = 1.5 * frame;
        Draw_Splines();
        const std::vector<DrawCall> drawn = calls_of("gfx/trailparticle.png");
        ASSERT_EQ(drawn.size(), 16u);
        for (int k = 0; k < 16; ++k) {
            // The result tables keep the place without the wobble; the offset, up to 8 across and
            // 9 down, is found only in the draw call.
            EXPECT_FLOAT_EQ(drawn[k].x, static_cast<float>(splineResultDotX[k] + 8 * sin_deg(w + 5 * k)));
            EXPECT_FLOAT_EQ(drawn[k].y, static_cast<float>(126 + 9 * cos_deg(w + 5 * k)));
            EXPECT_EQ(drawn[k].state.blend, Blend::additive);
            EXPECT_FLOAT_EQ(drawn[k].state.alpha, 0.8f);
            EXPECT_EQ(drawn[k].state.rotation, 0.0f);
            EXPECT_EQ(drawn[k].state.scale_x, 1.0f);
        }
        present_frame();
    }
    // An empty trail draws nothing but still turns the wobble on.
    set_trail({});
    Draw_Splines();
    EXPECT_TRUE(calls_of("").empty());
    // Three drawn frames and the empty one make four steps of 1.5.
    EXPECT_EQ(splineSinWobble, 6.0f);
}

TEST(Splines, TheLongestTrailStaysInsideTheTablesAndAShorterOneDrawsOnlyItsOwnDots) {
    start_effects_test();
    create_curve_tables();
    std::vector<Cell> snake;  // every cell of the board, row by row, back and forth
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int i = 0; i < ARENA_WIDTH; ++i) snake.push_back({y % 2 == 0 ? i : ARENA_WIDTH - 1 - i, y});
    set_trail(snake);
    Draw_Splines();
    // 80 cells with 8 dots each.
    EXPECT_EQ(totalSplineDotsGenerated, 640);
    EXPECT_EQ(calls_of("gfx/trailparticle.png").size(), 640u);
    // The snake ends in row 9, which runs right to left, and so in column 0.
    EXPECT_EQ(splinePointX[81], 284 + 24);  // the last cell, doubled
    EXPECT_EQ(splinePointY[81], 102 + 9 * 42 + 24);
    EXPECT_EQ(splinePointX[82], 0);         // nothing beyond
    present_frame();

    // Drawn straight after the long trail, whose dots are still in the tables, to show that the
    // count limits what is drawn.
    set_trail({{3, 3}, {3, 4}});
    Draw_Splines();
    EXPECT_EQ(totalSplineDotsGenerated, 16);
    EXPECT_EQ(calls_of("gfx/trailparticle.png").size(), 16u);
    present_frame();

    // A trail count beyond the trail's 80 cells is held to them.
    set_trail(snake);
    // Set after set_trail, which would overwrite it; the snake is laid again because the short
    // trail replaced its first two cells.
    Trail_Block_Count = 1000;
    Draw_Splines();
    EXPECT_EQ(totalSplineDotsGenerated, 640);
}

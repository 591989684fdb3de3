// The board drawing: draw order, the block animation state machine, special strips, the
// shockwave's push and scale, and the painted-cell highlight.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_view/block_anim.h"
#include "arena_view/shockwave.h"
#include "platform/video/display.h"
#include "view_fixture.h"

namespace {

// A board with one block of colour 1 at (x, y), idle at frame.
void one_block(int x, int y, int frame, int state = 1) {
    clear_board();
    arenaGrid[x][y] = 1;
    arenaGrid_Frame[x][y] = frame;
    arenaGrid_AnimState[x][y] = state;
    arenaGrid_AnimDirection[x][y] = 0;
}

// Draws one frame and returns the cells drawn of the block strips, in order.
std::vector<int> draw_and_cells(float x0 = 284, float y0 = 102, float alpha = 1.0f) {
    present_frame();
    DrawArena(x0, y0, alpha);
    std::vector<int> cells;
    for (const DrawCall& c : pending_calls_of("Idle.png")) cells.push_back(c.cell);
    for (const DrawCall& c : pending_calls_of("special.png")) cells.push_back(c.cell);
    return cells;
}

// The cells one block shows over n drawn frames.
std::vector<int> cells_over(int n) {
    std::vector<int> shown;
    for (int i = 0; i < n; ++i) {
        std::vector<int> cells = draw_and_cells();
        shown.push_back(cells.empty() ? -1 : cells[0]);
    }
    return shown;
}

}  // namespace

TEST(BoardDraw, DrawsBottomRowFirstAtTheCellCentresWithTheArenaAlpha) {
    start_view_test();
    clear_board();
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid[x][y] = 1 + (x + y) % 5;
            arenaGrid_Frame[x][y] = 0;
            arenaGrid_AnimState[x][y] = 1;
        }
    arenaGrid[3][4] = 0;   // empty: nothing drawn
    arenaGrid[5][6] = 7;   // not a colour: nothing drawn
    arenaGrid_BlockYOfs[2][2] = -30.0f;
    present_frame();
    DrawArena(284.5f, 102.25f, 0.4f);
    const std::vector<DrawCall> calls = pending_calls_of("Idle.png");
    ASSERT_EQ(calls.size(), 78u);
    int i = 0;
    for (int y = ARENA_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if ((x == 3 && y == 4) || (x == 5 && y == 6)) continue;
            const DrawCall& c = calls[i++];
            EXPECT_EQ(c.path, block_name(1, arenaGrid[x][y], "Idle")) << x << "," << y;
            EXPECT_FLOAT_EQ(c.x, 284.5f + 46 * x + 23) << x << "," << y;
            EXPECT_FLOAT_EQ(c.y, 102.25f + 42 * y + 21 + arenaGrid_BlockYOfs[x][y]) << x << "," << y;
            EXPECT_EQ(c.state.blend, Blend::alpha);
            EXPECT_FLOAT_EQ(c.state.alpha, 0.4f);
            EXPECT_FLOAT_EQ(c.state.scale_x, 1.0f);
        }
    }
}

TEST(BoardDraw, AnimationStatesRunTheirCells) {
    start_view_test();
    struct Case {
        const char* what;
        int start_frame, start_state, started;  // started: state given to Arena_start_block_anim, 0 none
        std::vector<int> expect;
    };
    std::vector<int> bounce;
    for (int c = 30; c <= 59; ++c) bounce.push_back(c);
    bounce.push_back(0);
    bounce.push_back(1);
    const Case cases[] = {
        {"idle from 25 turns at 29 and 0", 25, 1, 0,
         {25, 26, 27, 28, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7,
          6, 5, 4, 3, 2, 1, 0, 0, 1, 2}},
        {"bounce started before the drawing", 12, 1, 2, bounce},
        {"shake restarts a running bounce", 40, 2, 3, {60, 61, 62}},
        {"horizontal step one-shot ends at 104", 0, 1, 4,
         {90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 0, 1}},
        {"vertical step one-shot ends at 134", 0, 1, 5,
         {120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 0, 1}},
    };
    for (const Case& c : cases) {
        one_block(2, 3, c.start_frame, c.start_state);
        if (c.started) Arena_start_block_anim(2, 3, c.started);
        EXPECT_EQ(cells_over(static_cast<int>(c.expect.size())), c.expect) << c.what;
    }
}

TEST(BoardDraw, SpecialBlocksLoopTheirStripEverySecondDrawnFrame) {
    start_view_test();
    one_block(4, 4, 75, 3);
    arenaGrid_Special[4][4] = 1;
    Special_Blocks_Framerate = 0;
    // Frame 75 shows cell 28 until its next advance takes it to 0. From the program start
    // the pacing runs 0, 2, 1, 2, 1, ...: the first advance comes in the third drawn frame,
    // then every second one.
    std::vector<int> expect = {28, 28, 28, 0, 0, 1, 1, 2, 2, 3};
    EXPECT_EQ(cells_over(10), expect);
    for (const DrawCall& c : pending_calls_of("special.png")) EXPECT_EQ(c.path, block_name(1, 1, "special"));
    // Starting an animation on it does nothing; its state stays.
    Arena_start_block_anim(4, 4, 2);
    EXPECT_EQ(arenaGrid_AnimState[4][4], 3);
    EXPECT_EQ(arenaGrid_Frame[4][4], 3);
    // Cleared, the old state resumes from the frame the special strip left.
    arenaGrid_Special[4][4] = 0;
    expect = {3, 4};
    EXPECT_EQ(cells_over(2), expect);
}

TEST(BoardDraw, PaintedCellHighlightFollowsTheScaleOnly) {
    start_view_test();
    one_block(1, 8, 0);
    arenaGrid_PaintedArea[1][8] = 1;
    arenaGrid_BlockYOfs[1][8] = -12.0f;
    Arena_Start_Shockwave_Wobble(0, 8, 7.0f, 60, 0.2f);
    arenaShockWaveEffectMul = 1.0f;
    arenaShockWaveEffectSinMul = 1.0f;
    present_frame();
    DrawArena(300.0f, 110.0f, 0.3f);
    const std::vector<DrawCall> block = pending_calls_of("Idle.png");
    const std::vector<DrawCall> sel = pending_calls_of("blockselect.png");
    ASSERT_EQ(block.size(), 1u);
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_NEAR(block[0].x, 300.0f + 46 + 23 + 24.0f, 1e-3);  // pushed one column's worth
    EXPECT_FLOAT_EQ(sel[0].x, 300.0f + 46 + 23);
    EXPECT_FLOAT_EQ(sel[0].y, 110.0f + 42 * 8 + 21);
    EXPECT_EQ(sel[0].state.blend, Blend::additive);
    EXPECT_FLOAT_EQ(sel[0].state.alpha, 0.25f);
    EXPECT_FLOAT_EQ(sel[0].state.scale_x, block[0].state.scale_x);
    EXPECT_NE(block[0].state.scale_x, 1.0f);
}

TEST(BoardDraw, ShockwavePushesByDistanceFromTheCentre) {
    start_view_test();
    clear_board();
    for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid[x][2] = 2;
    arenaGrid[0][3] = 2;
    Arena_Start_Shockwave_Wobble(0, 2, 7.0f, 60, 0.2f);
    // At full ramp and pulse 1: one column 24 px, three 43.2, five 24, six or more 0;
    // one row below 21 px.
    arenaShockWaveEffectMul = 1.0f;
    arenaShockWaveEffectSinMul = 1.0f;
    present_frame();
    DrawArena(284, 102, 1.0f);
    struct Push { int x, y; float dx, dy; };
    const Push pushes[] = {{0, 2, 0, 0},       {1, 2, 24.0f, 0},  {3, 2, 43.2f, 0}, {5, 2, 24.0f, 0},
                           {6, 2, 0, 0},       {7, 2, 0, 0},      {0, 3, 0, 21.0f}};
    std::vector<DrawCall> calls = pending_calls_of("Idle.png");
    for (const Push& p : pushes) {
        bool found = false;
        for (const DrawCall& c : calls) {
            const float rest_x = 284 + 46 * p.x + 23, rest_y = 102 + 42 * p.y + 21;
            if (std::fabs(c.x - rest_x - p.dx) < 1e-3 && std::fabs(c.y - rest_y - p.dy) < 1e-3) found = true;
        }
        EXPECT_TRUE(found) << "cell " << p.x << "," << p.y;
    }
}

TEST(BoardDraw, ShockwaveFirstFrameOnlyPulsesThenTheRampGrows) {
    start_view_test();
    one_block(3, 5, 0);
    arenaGrid[4][5] = 1;  // a neighbour, pushed later
    Arena_Start_Shockwave_Wobble(3, 5, 7.0f, 60, 0.2f);
    // Delays: the wave reaches a cell 8 frames per cell.
    EXPECT_EQ(arenaGrid_BlockScaleDelay[3][5], 0);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[4][5], 8);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[4][6], 11);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[5][6], 17);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[3][7], 16);
    Arena_Start_Shockwave_Wobble(0, 0, 7.0f, 60, 0.2f);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[7][9], 91);
    Arena_Start_Shockwave_Wobble(3, 5, 7.0f, 60, 0.2f);

    present_frame();
    DrawArena(284, 102, 1.0f);
    std::vector<DrawCall> calls = pending_calls_of("Idle.png");
    ASSERT_EQ(calls.size(), 2u);
    // No push in the first frame; the centre's scale is 1 + A sin(7).
    EXPECT_FLOAT_EQ(calls[0].x, 284 + 46 * 3 + 23);
    EXPECT_FLOAT_EQ(calls[1].x, 284 + 46 * 4 + 23);
    EXPECT_NEAR(calls[0].state.scale_x, 1.0f + 0.2f * std::sin(7.0 * M_PI / 180), 1e-6);
    EXPECT_FLOAT_EQ(calls[1].state.scale_x, 1.0f);  // the neighbour waits: phase still 0
    // The ramp then grows by 0.03 a drawn frame: the neighbour's push is 0.03 x 24 x pulse.
    present_frame();
    DrawArena(284, 102, 1.0f);
    calls = pending_calls_of("Idle.png");
    const float pulse = 1.0f + 0.12f * static_cast<float>(std::sin(9.0 * M_PI / 180));
    EXPECT_NEAR(calls[1].x - (284 + 46 * 4 + 23), 0.03f * 24.0f * pulse, 1e-3);
    EXPECT_FLOAT_EQ(arenaShockWaveEffectMul, 0.06f);
}

TEST(BoardDraw, AmplitudeDecaysAfterTheTimerAndNothingMovesWithoutDrawing) {
    start_view_test();
    one_block(0, 0, 0);
    Arena_Start_Shockwave_Wobble(0, 0, 12.0f, 5, 0.09f);
    // The centre cell: its timer of 5 runs out in the 5th drawn frame, which already takes
    // the first of the 46 steps of 0.002 that bring 0.09 to 0.
    int frames = 0;
    while (arenaGrid_BlockScale[0][0] > 0.0f && frames < 200) {
        DrawArena(284, 102, 1.0f);
        frames++;
    }
    EXPECT_EQ(frames, 4 + 46);
    // Without drawing, the board's counters stand still.
    Arena_Start_Shockwave_Wobble(0, 0, 12.0f, 5, 0.09f);
    const int frame_before = arenaGrid_Frame[0][0];
    for (int i = 0; i < 10; ++i) present_frame();
    EXPECT_EQ(arenaGrid_BlockScaleDelay[7][9], 91);
    EXPECT_EQ(arenaGrid_Frame[0][0], frame_before);
}

TEST(BoardDraw, GroupAnimationMarksWholeGroupsOnly) {
    start_view_test();
    clear_board();
    arenaGrid[2][2] = arenaGrid[3][2] = arenaGrid[3][3] = 4;
    arenaGrid[6][6] = 4;  // a lone block of the same colour elsewhere
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) Arena_start_block_anim(x, y, 1);
    AnimAllBlocksInTheArea(3, 3);
    EXPECT_EQ(arenaGrid_AnimState[2][2], 2);
    EXPECT_EQ(arenaGrid_AnimState[3][2], 2);
    EXPECT_EQ(arenaGrid_AnimState[3][3], 2);
    EXPECT_EQ(arenaGrid_Frame[3][3], 30);
    EXPECT_EQ(arenaGrid_AnimState[6][6], 1);
    AnimAllBlocksInTheArea(6, 6);
    EXPECT_EQ(arenaGrid_AnimState[6][6], 1);
    arenaGrid_PaintedArea[2][2] = arenaGrid_PaintedArea[3][2] = 1;
    Start_Painted_Area_Shake_Effect();
    EXPECT_EQ(arenaGrid_AnimState[2][2], 3);
    EXPECT_EQ(arenaGrid_Frame[3][2], 60);
    EXPECT_EQ(arenaGrid_AnimState[3][3], 2);
}

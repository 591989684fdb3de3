// The white fade's steps and the hand cursor's easing and cells, on the recorder.
#include <gtest/gtest.h>

#include "arena/move_rules.h"
#include "arena_view/block_images.h"
#include "flow/game_world.h"
#include "flow/hand_cursor.h"
#include "flow/white_fade.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "support/headless.h"

namespace {
// Steps of Fade_Update until the fade is idle again.
int steps_until_idle() {
    int n = 0;
    while (fade_direction != 0 && n < 1000) {
        Fade_Update();
        ++n;
    }
    return n;
}

bool white_drawn_in(const std::vector<DrawCall>& calls) {
    return first_draw_of(calls, "gfx/fade/fadewhite.png") >= 0;
}
}  // namespace

TEST(WhiteFade, RiseAndFallReachTheirExactEndsOnTheirSteps) {
    start_headless();
    Fade_Start_Fade_To_White();
    EXPECT_EQ(steps_until_idle(), 143);
    EXPECT_EQ(fade_targ_val, 1.0f);  // held exactly: the game loop tests for it
    Fade_Start_Fade_Back_To_Normal();
    EXPECT_EQ(steps_until_idle(), 77);
    EXPECT_EQ(fade_targ_val, 0.0f);
}

TEST(WhiteFade, DrawnOpacityTrailsTheTargetAndStopsAtOneHundredth) {
    start_game_world();
    fade_direction = 0;
    fade_targ_val = 0.0f;
    fade_cur_val = 1.0f;
    Fade_Update();
    EXPECT_FLOAT_EQ(fade_cur_val, 0.9f);
    std::vector<DrawCall> calls = recorder_pending_calls();
    ASSERT_TRUE(white_drawn_in(calls));
    const DrawCall& c = calls[first_draw_of(calls, "gfx/fade/fadewhite.png")];
    EXPECT_EQ(c.x, 400);
    EXPECT_EQ(c.y, 300);
    EXPECT_EQ(c.state.blend, Blend::alpha);
    EXPECT_FLOAT_EQ(c.state.alpha, 0.9f);
    present_frame();

    // Exactly 0.01 is not drawn.
    fade_targ_val = 0.01f;
    fade_cur_val = 0.01f;
    Fade_Update();
    EXPECT_FALSE(white_drawn_in(recorder_pending_calls()));
}

TEST(WhiteFade, RestartsReplaceEachOther) {
    start_headless();
    Fade_Start_Fade_To_White();
    for (int i = 0; i < 50; ++i) Fade_Update();
    const float mid = fade_targ_val;
    Fade_Start_Fade_Back_To_Normal();  // falls from where it stands, no jump
    EXPECT_EQ(fade_targ_val, mid);
    Fade_Update();
    EXPECT_FLOAT_EQ(fade_targ_val, mid - 0.013f);
    Fade_Start_Fade_To_White();  // a rise always starts from clear
    EXPECT_EQ(fade_targ_val, 0.0f);
    EXPECT_EQ(fade_cur_val, 0.0f);
}

TEST(HandCursor, EasesOntoThePointerInItsFrameCounts) {
    struct Case {
        float start, target;
        int frames;  // draws until the hand stands exactly on the pointer
    } cases[] = {{0, 100, 22}, {100, 0, 22}, {10.5f, 12, 15}, {10, 12, 20}, {12, 10, 20}, {5, 5, 0}};
    start_headless();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target - c.start);
        Mouse_X_Draw = c.start;
        Mouse_Y_Draw = 50;
        int n = 0;
        while (Mouse_X_Draw != c.target && n < 100) {
            MouseCursor_Draw(static_cast<int>(c.target), 50, 0);
            ++n;
        }
        EXPECT_EQ(n, c.frames);
    }
    // After a jump of 100 px the hand is within 2 px after 6 frames.
    Mouse_X_Draw = 0;
    for (int i = 0; i < 6; ++i) MouseCursor_Draw(100, 50, 0);
    EXPECT_GE(Mouse_X_Draw, 98.0f);
    EXPECT_LT(Mouse_X_Draw, 100.0f);
}

TEST(HandCursor, PressesInOverFifteenCellsAndIsDrawnOffsetFromThePoint) {
    start_game_world();
    Mouse_X_Draw = 300;
    Mouse_Y_Draw = 200;
    for (int i = 1; i <= 17; ++i) {
        MouseCursor_PressedDown();
        MouseCursor_Draw(300, 200, 0);
        EXPECT_EQ(mouseCursorFrame, std::min(i, 15));
    }
    for (int i = 1; i <= 17; ++i) {
        MouseCursor_Released();
        MouseCursor_Draw(300, 200, 0);
        EXPECT_EQ(mouseCursorFrame, std::max(15 - i, 0));
    }
    const std::vector<DrawCall>& calls = recorder_pending_calls();
    const int i = last_draw_of(calls, "gfx/mousehand.png");
    ASSERT_GE(i, 0);
    EXPECT_EQ(calls[i].x, 323);
    EXPECT_EQ(calls[i].y, 219);
    EXPECT_EQ(calls[i].cell, 0);
    EXPECT_EQ(calls[i].state.blend, Blend::alpha);
}

TEST(HandCursor, ResetMouseButtonsForgetsTheRulesEdgeAndFlushesTheInput) {
    start_headless();
    input_mouse_button(MOUSE_LEFT, true);
    mouseButtonDown = mouseButtonDownOld = 1;
    Reset_Mouse_Buttons();
    EXPECT_EQ(mouseButtonDown, 0);
    EXPECT_EQ(mouseButtonDownOld, 0);
    EXPECT_EQ(mouse_down(MOUSE_LEFT), 0);  // still held, it counts as up until pressed again
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 0);  // the click before the call is lost
}

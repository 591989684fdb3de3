// Floating numbers, the number beside the cursor, and the digit drawers they use.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_view/counters.h"
#include "platform/video/display.h"
#include "view_fixture.h"

namespace {

// The digit cells drawn since the last frame, with their centres.
struct Digit {
    // Index into the sheet fonts/score.png: cells 0 to 9 are the plain digits, and the running
    // score also uses each digit's glow cell, ten higher.
    int cell;
    float x, y;
};
std::vector<Digit> drawn_digits() {
    std::vector<Digit> out;
    // Only calls queued since the last present_frame() are seen here, so a test has to call that
    // first or it counts the digits of earlier frames too.
    for (const DrawCall& c : pending_calls_of("fonts/score.png")) out.push_back({c.cell, c.x, c.y});
    return out;
}

}  // namespace

TEST(FloatingNumbers, LiveThreeHundredFramesAndMoveByType) {
    start_view_test();
    create_floating_number_tables();
    Counter_Effect_Init();
    struct Case { int type; float scale_after_1, y_after_1; };
    // One update lifts type 2 by 1 px and grows it by 0.008. Type 3 moves and grows more slowly,
    // by 0.1 px and 0.001.
    const Case cases[] = {{2, 1.008f, 99.0f}, {3, 1.001f, 99.9f}};
    for (const Case& c : cases) {
        // Both cases land in slot 0, because the loop at the end of the first case runs until that
        // slot is free again.
        Counter_Effect_Spawn_Number(7, 50.0f, 100.0f, c.type);
        present_frame();
        Counter_Effect_Area_Size_Draw();
        EXPECT_FLOAT_EQ(effect_text_list_alpha[0], 0.7475f);
        EXPECT_FLOAT_EQ(effect_text_list_scale[0], c.scale_after_1);
        EXPECT_FLOAT_EQ(effect_text_list_y[0], c.y_after_1);
        // Drawn at (x + 5, y + 25), a single digit 13 px right of that at this scale.
        const std::vector<Digit> d = drawn_digits();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].cell, 7);
        // The 11 px shift to the left grows with the scale but the 24 px step does not. Type 2
        // gives 55 - 11.088 + 24 = 67.912.
        EXPECT_NEAR(d[0].x, 55.0f - 11 * c.scale_after_1 + 24, 1e-4);
        EXPECT_FLOAT_EQ(d[0].y, c.y_after_1 + 25.0f);
        int updates = 1;
        // The cap of 1000 turns a number that stays active into a failed count instead of an
        // endless loop. The update made above is already counted, so the slot is freed in the
        // 301st.
        while (effect_text_list_active[0] == 1 && updates < 1000) {
            Counter_Effect_Area_Size_Draw();
            updates++;
        }
        EXPECT_EQ(updates, 301) << "type " << c.type;
        EXPECT_LT(effect_text_list_scale[0], 4.0f);
    }
}

TEST(FloatingNumbers, TenSlotsLowestFirstTheEleventhDropped) {
    start_view_test();
    create_floating_number_tables();
    Counter_Effect_Init();
    // Numbers 100 to 109 fill the ten slots. The eleventh, 110, must not overwrite one of them.
    for (int i = 0; i < 11; ++i) Counter_Effect_Spawn_Number(100 + i, static_cast<float>(i), 0.0f, 3);
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) EXPECT_EQ(effect_text_list_number[i], 100 + i);
    // With only slots 2 and 5 free, a new number takes slot 2.
    effect_text_list_active[2] = effect_text_list_active[5] = 0;
    Counter_Effect_Spawn_Number(555, 1.0f, 2.0f, 2);
    EXPECT_EQ(effect_text_list_number[2], 555);
    EXPECT_EQ(effect_text_list_active[5], 0);
    // The old 105 is still there because only the active flag was cleared, so a slot's number
    // means something only while the slot is active.
    EXPECT_EQ(effect_text_list_number[5], 105);
    // Start-up frees every slot.
    Counter_Effect_Init();
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) EXPECT_EQ(effect_text_list_active[i], 0);
}

TEST(DigitDrawers, PlaceTheirDigitsAndSkipAnythingElse) {
    start_view_test();
    score_anim_sin_rot = 0;
    // Draw_Font_Score centres its text: one, two or three characters start 11, 23 or 34 px left of
    // x, and the first centre lies 24 px further on. For 905 that is 100 - 34 + 24 = 90.
    // Font_Draw_Number puts the first character at x itself and steps 24 px times the scale.
    struct Case { const char* what; int drawer; int64_t value; float scale; std::vector<Digit> want; };
    // drawer 0: Draw_Font_Score at (100, 50); 1: Font_Draw_Number at (100, 50).
    const Case cases[] = {
        {"one digit", 0, 7, 1.0f, {{7, 113, 50}}},
        {"three digits", 0, 905, 1.0f, {{9, 90, 50}, {0, 114, 50}, {5, 138, 50}}},
        {"a minus keeps its place and draws nothing", 0, -5, 1.0f, {{5, 125, 50}}},
        {"plain digits", 1, 12, 1.0f, {{1, 100, 50}, {2, 124, 50}}},
        {"plain digits scaled", 1, 12, 2.0f, {{1, 100, 50}, {2, 148, 50}}},
        {"plain negative", 1, -12, 1.0f, {{1, 124, 50}, {2, 148, 50}}},
    };
    for (const Case& c : cases) {
        present_frame();
        if (c.drawer == 0)
            Draw_Font_Score(100, 50, c.value, c.scale, 0.6f);
        else
            Font_Draw_Number(100, 50, 5.0f, c.scale, c.scale, c.value, 0.6f);
        const std::vector<Digit> got = drawn_digits();
        // Stops the test here on a wrong count, since the loop below indexes both lists.
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].cell, c.want[i].cell) << c.what;
            EXPECT_FLOAT_EQ(got[i].x, c.want[i].x) << c.what;
            EXPECT_FLOAT_EQ(got[i].y, c.want[i].y) << c.what;
        }
        // Looks at calls for all pictures, not just the digit sheet, so a minus sign drawn as a
        // cell outside 0 to 9 would show up.
        for (const DrawCall& call : pending_image_calls()) {
            EXPECT_GE(call.cell, 0);
            EXPECT_LT(call.cell, 10);
            EXPECT_EQ(call.state.blend, Blend::additive);
            EXPECT_FLOAT_EQ(call.state.alpha, 0.6f);
            EXPECT_FLOAT_EQ(call.state.scale_x, c.scale);
        }
    }
    // The score text's digits rock 10 degrees, 30 degrees of phase apart.
    present_frame();
    // With the phase at 60 the three digits stand at 90, 120 and 150 degrees, which gives
    // rotations of 10, 8.66 and 5.
    score_anim_sin_rot = 60;
    Draw_Font_Score(100, 50, 905, 1.0f, 1.0f);
    const std::vector<DrawCall> calls = pending_image_calls();
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(calls[k - 1].state.rotation, 10.0 * std::sin((60 + 30 * k) * M_PI / 180), 1e-4);
}

TEST(DigitDrawers, ScoreTextWithSeparators) {
    start_view_test();
    // A separator widens the step to the next digit to 24 + 17 = 41 px, so in 1,234 the 2 sits at
    // -33 + 41 = 8. At scale 2 the step is 82, from -90 to -8. The sign and the separator count as
    // characters when the text is centred, but neither yields a digit cell.
    struct Case { const char* what; int64_t value; float scale; std::vector<float> xs; };
    // Draw_Font_Score around x = 0: 24 x scale a digit, 17 x scale a gap.
    const Case cases[] = {
        {"1,234", 1234, 1.0f, {-33, 8, 32, 56}},
        {"1,000 at scale 2", 1000, 2.0f, {-90, -8, 40, 88}},
        {"-1,000: the sign in front of the grouped magnitude", -1000, 1.0f, {-21, 20, 44, 68}},
    };
    for (const Case& c : cases) {
        present_frame();
        Draw_Font_Score(0, 0, c.value, c.scale, 1.0f);
        const std::vector<Digit> got = drawn_digits();
        ASSERT_EQ(got.size(), c.xs.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i].x, c.xs[i]) << c.what;
    }
    // The running score: 1,000 with its digits at x + 24, 65, 89 and 113, each drawn as its
    // glow cell and then its digit cell.
    present_frame();
    // The running score is not centred: it begins at 10 + 24 = 34, and the separator puts the next
    // digit 41 px on, at 75.
    Score_Draw(10, 32, 1000);
    const std::vector<Digit> got = drawn_digits();
    const float xs[] = {34, 75, 99, 123};
    const int cells[] = {1, 0, 0, 0};
    ASSERT_EQ(got.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        // The glow cell comes first in each pair, so the digit is painted over its glow.
        EXPECT_EQ(got[2 * i].cell, cells[i] + 10);
        EXPECT_EQ(got[2 * i + 1].cell, cells[i]);
        EXPECT_FLOAT_EQ(got[2 * i].x, xs[i]);
        EXPECT_FLOAT_EQ(got[2 * i + 1].x, xs[i]);
    }
}

TEST(CursorCounter, FadesInFadesOutAndRestartsFromNothing) {
    start_view_test();
    Cursor_Counter_Init();
    present_frame();
    // No value has been set since the init, so the update must draw nothing.
    Cursor_Counter_Update(300, 200);
    EXPECT_TRUE(drawn_digits().empty());
    Cursor_Counter_Set_Value(14);
    int frames = 0;
    // The alpha gains 0.05 a frame, and 1 / 0.05 = 20 frames. The cap keeps a stuck fade from
    // hanging the test.
    while (cursor_counter_alpha < 1.0f && frames < 100) {
        present_frame();
        Cursor_Counter_Update(300, 200);
        frames++;
        if (frames == 1) {
            const std::vector<Digit> d = drawn_digits();
            ASSERT_EQ(d.size(), 2u);
            EXPECT_FLOAT_EQ(d[0].x, 300);
            EXPECT_FLOAT_EQ(d[1].x, 324);
            EXPECT_FLOAT_EQ(pending_image_calls()[0].state.alpha, 0.05f);
        }
    }
    EXPECT_EQ(frames, 20);
    // Setting the value while shown makes it vanish and fade in again.
    Cursor_Counter_Set_Value(15);
    EXPECT_FLOAT_EQ(cursor_counter_alpha, 0.0f);
    // Twenty updates bring the number back to full alpha, so the fade-out below is measured from
    // the top.
    for (int i = 0; i < 20; ++i) Cursor_Counter_Update(300, 200);
    Cursor_Counter_Hide();
    // Hiding keeps the value, because the number is still drawn while it fades.
    EXPECT_EQ(cursor_counter_value, 15);
    frames = 0;
    bool drawn = true;
    while (drawn && frames < 100) {
        present_frame();
        Cursor_Counter_Update(300, 200);
        frames++;
        drawn = !drawn_digits().empty();
    }
    EXPECT_EQ(frames, 34);  // the 34th frame of the fade-out is no longer drawn
}

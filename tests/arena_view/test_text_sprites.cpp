// Text sprites: the slot table, a caption's course and lifetime, and the drawing of its
// two pictures.
#include <gtest/gtest.h>

#include "arena_view/text_sprites.h"
#include "platform/video/display.h"
#include "view_fixture.h"

namespace {

// Updates until slot 0 is free; the number of updates it took.
int updates_until_free(int limit = 1000) {
    // The limit ends the loop if the slot is not released, and the caller then sees 1000 instead
    // of a plausible count.
    int n = 0;
    while (Texts_Active[0] == 1 && n < limit) {
        Texts_Update_All_Texts();
        n++;
    }
    return n;
}

}  // namespace

TEST(TextSprites, LifetimesAsTheGameStartsThem) {
    start_view_test();
    create_text_sprite_slots();
    // A caption holds its slot for delay + lifetime + 51 updates.
    struct Case { const char* what; int kind, lifetime, delay; float speed; int updates; };
    // For the level goal the sum is 80 + 140 + 51 = 271.
    const Case cases[] = {
        {"level caption", 8, 130, 0, 0.004f, 181},
        {"area bonus", 7, 140, 0, 0.002f, 191},
        {"special block earned", 2, 100, 0, 0.002f, 151},
        {"big-wave excellent", 1, 180, 0, 0.002f, 231},
        {"level goal", 6, 140, 80, 0.005f, 271},
        {"first cleared", 4, 160, 0, 0.009f, 211},
        {"second cleared", 4, 160, 35, 0.009f, 246},
        {"third cleared", 4, 160, 70, 0.009f, 281},
    };
    for (const Case& c : cases) {
        // Slot 0 is free again at the start of each case because the previous caption was run to
        // its end, so the checks can stay on that slot.
        Texts_Put_Text_On_Screen(c.kind, 400, 272, c.lifetime, c.speed, c.delay);
        ASSERT_EQ(Texts_Active[0], 1);
        EXPECT_EQ(updates_until_free(), c.updates) << c.what;
        // The scale stands still during the delay and then grows by the speed each update: the
        // level goal ends at 1 + 0.005 x 191 = 1.955.
        EXPECT_NEAR(Texts_On_Screen_Scale[0], 1.0f + c.speed * (c.updates - c.delay), 1e-4) << c.what;
    }
}

TEST(TextSprites, CourseOfOneCaption) {
    start_view_test();
    create_text_sprite_slots();
    Texts_Put_Text_On_Screen(2, 454, 112, 100, 0.002f, 0);
    struct Want { int counter; float alpha, blur, rot; };
    // The alpha rises 0.03 an update and is held at 1 from the 34th. The blur starts falling at
    // update 31 by 0.04 and is gone at 55. The rotation climbs 0.02 an update from -2 to reach 0
    // as the lifetime of 100 ends. After that the alpha drops 0.02 an update, so 50 updates use it
    // up and one more frees the slot.
    const Want want[] = {
        {1, 0.03f, 1.0f, -1.98f},   {31, 0.93f, 0.96f, -1.38f}, {34, 1.0f, 0.84f, -1.32f},
        {55, 1.0f, 0.0f, -0.9f},    {99, 1.0f, 0.0f, -0.02f},   {100, 1.0f, 0.0f, 0.0f},
        {101, 0.98f, 0.05f, 0.02f}, {102, 0.96f, 0.06f, 0.04f},
    };
    int counter = 0;
    for (const Want& w : want) {
        while (counter < w.counter) {
            Texts_Update_All_Texts();
            counter++;
        }
        EXPECT_EQ(Texts_On_Screen_Counter[0], w.counter);
        EXPECT_NEAR(Texts_On_Screen_Alpha[0], w.alpha, 1e-4) << "counter " << w.counter;
        EXPECT_NEAR(Texts_On_Screen_Blur[0], w.blur, 1e-4) << "counter " << w.counter;
        EXPECT_NEAR(Texts_On_Screen_Rot[0], w.rot, 1e-4) << "counter " << w.counter;
    }
    // Drawn: the blurred picture under the sharp one, each at most 0.8 opaque.
    present_frame();
    // The blur splits one opacity between the two pictures. At counter 102 the blurred one gets
    // 0.06 and the sharp one 0.94 of 0.96 x 0.8, about 0.046 and 0.722.
    Texts_Draw_All_Texts();
    const std::vector<DrawCall> calls = pending_image_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "gfx/texts/bonus_blur.png");
    EXPECT_EQ(calls[1].path, "gfx/texts/bonus.png");
    EXPECT_NEAR(calls[0].state.alpha, 0.06f * 0.96f * 0.8f, 1e-5);
    EXPECT_NEAR(calls[1].state.alpha, 0.94f * 0.96f * 0.8f, 1e-5);
    for (const DrawCall& c : calls) {
        EXPECT_FLOAT_EQ(c.x, 454.0f);
        EXPECT_FLOAT_EQ(c.y, 112.0f);
        EXPECT_EQ(c.state.blend, Blend::alpha);
        EXPECT_FLOAT_EQ(c.state.rotation, Texts_On_Screen_Rot[0]);
        EXPECT_FLOAT_EQ(c.state.scale_x, Texts_On_Screen_Scale[0]);
    }
}

TEST(TextSprites, DelayedAndSharpCaptionsDrawOnlyWhatShows) {
    start_view_test();
    create_text_sprite_slots();
    Texts_Put_Text_On_Screen(6, 196, 188, 140, 0.005f, 80);
    // These updates only use up the delay. The caption's own counter first moves in update 81.
    for (int i = 0; i < 80; ++i) Texts_Update_All_Texts();
    EXPECT_EQ(Texts_On_Screen_Counter[0], 0);  // still waiting after 80 updates
    present_frame();
    Texts_Draw_All_Texts();
    std::vector<DrawCall> calls = pending_image_calls();
    ASSERT_EQ(calls.size(), 2u);  // drawn, at opacity 0
    EXPECT_FLOAT_EQ(calls[0].state.alpha, 0.0f);
    EXPECT_FLOAT_EQ(calls[1].state.alpha, 0.0f);
    Texts_Update_All_Texts();
    EXPECT_EQ(Texts_On_Screen_Counter[0], 1);
    // Once sharp, the blurred picture is not drawn.
    for (int i = 0; i < 60; ++i) Texts_Update_All_Texts();
    present_frame();
    Texts_Draw_All_Texts();
    calls = pending_image_calls();
    // The counter is now 61, past 55 where the blur ends and well before 140 where it returns.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].path, "gfx/texts/glint.png");
}

TEST(TextSprites, SlotsFillFromTheLowestAndDropWhenFull) {
    start_view_test();
    create_text_sprite_slots();
    // Slot 3 gets the shortest life.
    for (int i = 0; i < TEXT_SLOTS; ++i) Texts_Put_Text_On_Screen(1 + i % 9, i, 0, i == 3 ? 100 : 200 + i, 0.002f, 0);
    for (int i = 0; i < TEXT_SLOTS; ++i) EXPECT_EQ(Texts_On_Screen_HowLongOnScreen[i], i == 3 ? 100 : 200 + i);
    Texts_Put_Text_On_Screen(4, 999, 999, 500, 0.1f, 0);  // dropped
    // The x of 999 belongs to the refused caption alone, so finding it in a slot would mean a
    // running caption was overwritten.
    for (int i = 0; i < TEXT_SLOTS; ++i) EXPECT_NE(Texts_On_Screen_X[i], 999.0f);
    // Exactly the life of slot 3. The others last at least 200 + 51 updates and stay active.
    for (int i = 0; i < 100 + 51; ++i) Texts_Update_All_Texts();
    EXPECT_EQ(Texts_Active[3], 0);
    EXPECT_EQ(Texts_Active[2], 1);
    // Slot 3 is the only free one, so the new caption must land between older ones.
    Texts_Put_Text_On_Screen(9, 321, 123, 100, 0.002f, 0);
    EXPECT_EQ(Texts_On_Screen_Textnum[3], 9);
    EXPECT_FLOAT_EQ(Texts_On_Screen_X[3], 321.0f);
    // Drawn in slot order: slot 3's pictures between slot 2's and slot 4's.
    present_frame();
    Texts_Draw_All_Texts();
    std::vector<std::string> order;
    for (const DrawCall& c : pending_image_calls()) order.push_back(c.path);
    // The older captions are at counter 151, sharp and not yet fading, so only the new one draws a
    // blurred picture. If it were missing, the search would give the list's size instead of 3.
    const auto at = std::find(order.begin(), order.end(), "gfx/texts/nomoremoves_blur.png") - order.begin();
    EXPECT_EQ(at, 3);  // slots 0..2, sharp by now, drew one picture each
}

TEST(TextSprites, AKindWithoutPicturesDrawsNothingButRunsItsCourse) {
    start_view_test();
    create_text_sprite_slots();
    // Values just outside the kinds 1 to 9 that have pictures, and a negative one, which must not
    // be used as an index.
    for (int kind : {0, 10, -3}) {
        Texts_Put_Text_On_Screen(kind, 400, 300, 100, 0.002f, 0);
        present_frame();
        Texts_Update_All_Texts();
        Texts_Draw_All_Texts();
        EXPECT_TRUE(pending_image_calls().empty()) << "kind " << kind;
        // One update was already made above, so 150 remain of 100 + 51.
        EXPECT_EQ(updates_until_free(), 150) << "kind " << kind;
    }
    // Launching the whole-area text starts nothing.
    Launch_WholeAreaText();
    // The captions above have all run out, so an active slot here could only come from the launch.
    for (int i = 0; i < TEXT_SLOTS; ++i) EXPECT_EQ(Texts_Active[i], 0);
}

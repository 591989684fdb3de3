// The tutorial on the recorder: when the tips come and go, where the box is drawn, the
// help panel's cycle and its close mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_globals.h"
#include "flow/tutorial.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "support/headless.h"

namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_headless();
        load_tutorial_tip_images();
        tutorial_active = 1;
    }
    // One tutorial frame; the image calls it drew.
    std::vector<DrawCall> frame() {
        Update_Tutorial_Graphics();
        present_frame();
        std::vector<DrawCall> out;
        for (const DrawCall& c : recorder_last_frame())
            if (c.kind == DrawCall::image_call) out.push_back(c);
        return out;
    }
    static const DrawCall* find(const std::vector<DrawCall>& calls, const std::string& name) {
        for (const DrawCall& c : calls)
            if (c.path == "incbin::gfx/tutorial/" + name) return &c;
        return nullptr;
    }
    static void click_at(int x, int y) {
        input_mouse_move(x, y);
        input_mouse_button(MOUSE_LEFT, true);
        input_mouse_button(MOUSE_LEFT, false);
    }
};

}  // namespace

TEST_F(TutorialTest, StartUpLoadsTheSevenPicturesAndParksTheBox) {
    for (ImageHandle img : {tip_hold_down_Image, tip_paint_all_Image, tip_paint_pic_Image, tip_earth_dome_Image,
                            tip_1_Image, tip_2_Image, tip_3_Image}) {
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->width, 256) << img->path;
        EXPECT_EQ(img->height, 128) << img->path;
        EXPECT_TRUE(img->has_alpha) << img->path;
        EXPECT_EQ(img->flags, IMAGE_FILTERED) << img->path;
        EXPECT_FLOAT_EQ(img->handle_x, 128.0f) << img->path;
        EXPECT_FLOAT_EQ(img->handle_y, 64.0f) << img->path;
    }
    EXPECT_TRUE(auto_center_handles());
    EXPECT_FLOAT_EQ(tip_box_x_targ, -100.0f);
    EXPECT_FLOAT_EQ(tip_box_y_targ, 258.0f);
    EXPECT_FLOAT_EQ(tip_box_alpha_targ, 0.0f);
    // Until the first tip the box stays parked and no tip is drawn.
    for (int i = 0; i < 200; ++i) {
        const auto calls = frame();
        ASSERT_EQ(calls.size(), 1u) << i;  // the help panel alone
        EXPECT_EQ(calls[0].path, "incbin::gfx/tutorial/tip_1.png");
    }
    EXPECT_FLOAT_EQ(tip_box_x, -100.0f);
    EXPECT_FLOAT_EQ(tip_box_y, 258.0f);
    EXPECT_FLOAT_EQ(tip_box_alpha, 0.0f);
}

TEST_F(TutorialTest, TipOneComesOnTheTwoHundredAndFirstFrameAndSettles) {
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(cur_tutorial_text_number, 0);
    frame();
    EXPECT_EQ(cur_tutorial_text_number, 1);
    EXPECT_EQ(tutorial_first_text_showed_once, 1);
    EXPECT_FLOAT_EQ(tip_box_x_targ, 151.0f);
    EXPECT_FLOAT_EQ(tip_box_y_targ, 318.0f);
    EXPECT_FLOAT_EQ(tip_box_alpha_targ, 1.0f);

    // The first drawn frame of the tip: eased once from (-100, 258), at the opacity before
    // this frame's easing (0).
    auto calls = frame();
    const DrawCall* card = find(calls, "tip_hold_down.png");
    const DrawCall* pic = find(calls, "tip_paint_pic.png");
    ASSERT_TRUE(card && pic);
    EXPECT_FLOAT_EQ(card->x, -100.0f + 251.0f * 0.05f);
    EXPECT_FLOAT_EQ(card->y, 258.0f + 60.0f * 0.05f);
    EXPECT_FLOAT_EQ(card->state.alpha, 0.0f);
    EXPECT_FLOAT_EQ(pic->y, card->y + 127.0f);
    EXPECT_EQ(card->state.blend, Blend::alpha);
    EXPECT_FLOAT_EQ(card->state.scale_x, 1.0f);
    calls = frame();
    EXPECT_FLOAT_EQ(find(calls, "tip_hold_down.png")->state.alpha, 0.06f);

    for (int i = 0; i < 400; ++i) calls = frame();
    card = find(calls, "tip_hold_down.png");
    pic = find(calls, "tip_paint_pic.png");
    EXPECT_NEAR(card->x, 151.0f, 0.01f);
    EXPECT_NEAR(card->y, 318.0f, 0.01f);
    EXPECT_NEAR(pic->y, 445.0f, 0.01f);
    EXPECT_NEAR(card->state.alpha, 1.0f, 0.001f);
    // Requested once per run.
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(tip_box_x_targ, 151.0f);
}

TEST_F(TutorialTest, TipsFromTheReleasesOfLevelOne) {
    tutorial_first_text_showed_once = 1;  // tip 1 already had its turn
    // A failed release brings tip 2, each time from the left.
    Put_Text_Box_On_Screen(2);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_GT(tip_box_x, 0.0f);
    Put_Text_Box_On_Screen(2);
    EXPECT_EQ(tip_box_x, -100.0f);
    EXPECT_EQ(tip_box_y, 258.0f);
    EXPECT_EQ(tip_box_alpha, 0.0f);
    for (int i = 0; i < 400; ++i) frame();
    auto calls = frame();
    ASSERT_TRUE(find(calls, "tip_paint_all.png"));
    EXPECT_NEAR(find(calls, "tip_paint_all.png")->x, 151.0f, 0.01f);

    // The first explosion of the run puts tip 3 in place of it, 220 above the anchor.
    Put_Text_Boxes_Off();
    EXPECT_EQ(cur_tutorial_text_number, 3);
    EXPECT_EQ(tutorial_earth_dome_showed_once, 1);
    EXPECT_EQ(tip_box_x_targ, 151.0f);
    for (int i = 0; i < 400; ++i) frame();
    calls = frame();
    ASSERT_TRUE(find(calls, "tip_earth_dome.png"));
    EXPECT_NEAR(find(calls, "tip_earth_dome.png")->y, 98.0f, 0.01f);

    // Every later explosion sends the shown tip out; its number stays.
    Put_Text_Boxes_Off();
    EXPECT_EQ(cur_tutorial_text_number, 3);
    EXPECT_EQ(tip_box_x_targ, -100.0f);
    EXPECT_EQ(tip_box_y_targ, 258.0f);
    EXPECT_EQ(tip_box_alpha_targ, 0.0f);
    // A negative tip does nothing.
    Put_Text_Box_On_Screen(-1);
    EXPECT_EQ(tip_box_x_targ, -100.0f);
    EXPECT_EQ(cur_tutorial_text_number, 3);
}

TEST_F(TutorialTest, NothingMovesTheBoxWhileTheTutorialIsOff) {
    tutorial_active = 0;
    Put_Text_Box_On_Screen(2);
    Put_Text_Boxes_Off();
    EXPECT_EQ(cur_tutorial_text_number, 0);
    EXPECT_EQ(tutorial_earth_dome_showed_once, 0);
    // The tip-1 request is spent on a level where the tutorial is off.
    for (int i = 0; i < 201; ++i) frame();
    EXPECT_EQ(tutorial_first_text_showed_once, 1);
    EXPECT_EQ(cur_tutorial_text_number, 0);
    tutorial_active = 1;
    for (int i = 0; i < 300; ++i) frame();
    EXPECT_EQ(cur_tutorial_text_number, 0);
}

TEST_F(TutorialTest, HelpPanelCyclesItsPictures) {
    // Picture 1 for 480 frames, then 2, 3, 1 ... for 420 each.
    struct Span {
        int first, last;
        const char* picture;
    };
    const Span spans[] = {{1, 480, "tip_1.png"},     {481, 900, "tip_2.png"},   {901, 1320, "tip_3.png"},
                          {1321, 1740, "tip_1.png"}, {1741, 1750, "tip_2.png"}};
    int frame_no = 0;
    for (const Span& s : spans) {
        for (; frame_no < s.last;) {
            ++frame_no;
            const auto calls = frame();
            const DrawCall* panel = find(calls, s.picture);
            ASSERT_TRUE(panel) << frame_no << " " << s.picture;
            EXPECT_FLOAT_EQ(panel->x, 457.0f);
            EXPECT_FLOAT_EQ(panel->y, 53.0f);
            EXPECT_FLOAT_EQ(panel->state.scale_x, 0.75f);
            EXPECT_FLOAT_EQ(panel->state.scale_y, 0.75f);
            EXPECT_FLOAT_EQ(panel->state.alpha, 1.0f);
        }
    }
}

TEST_F(TutorialTest, TheCloseMarkClosesThePanelForTheRun) {
    struct Case {
        int x, y;
        bool closes;
    };
    const Case cases[] = {{514, 27, false}, {515, 27, true}, {538, 27, true}, {539, 27, false},
                          {527, 15, false}, {527, 16, true}, {527, 39, true}, {527, 40, false},
                          {300, 300, false}, {457, 53, false}};
    for (const Case& c : cases) {
        automatic_tip_active = 1;
        click_at(c.x, c.y);
        frame();
        EXPECT_EQ(automatic_tip_active, c.closes ? 0 : 1) << c.x << "," << c.y;
        EXPECT_EQ(mouse_hits(MOUSE_LEFT), 0) << "the click is read";
    }
    // Closed, it stays closed and reads no more clicks.
    automatic_tip_active = 1;
    click_at(520, 20);
    frame();
    ASSERT_EQ(automatic_tip_active, 0);
    click_at(520, 20);
    const auto calls = frame();
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 1);
    EXPECT_FALSE(find(calls, "tip_1.png") || find(calls, "tip_2.png") || find(calls, "tip_3.png"));
}

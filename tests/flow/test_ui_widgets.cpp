// The picture button and the volume slider on the recorder: what makes a click, the hover
// note and wobble, the fade-in, the faces, and the slider's value from a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "flow/ui_widgets.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/video/display.h"
#include "platform/video/image.h"
#include "platform/system/mathdeg.h"
#include "platform/video/recorder.h"
#include "support/headless.h"

namespace {

// Feeds hand-written pointer positions and button states straight into Update of the picture
// button and the slider, then checks their public fields or the draw and audio records they leave.
// The fixture makes the global widgets anew before each test, so a test may use a global or a
// local widget without inheriting state. Where a test calls Init, it does so before setting the
// scale or choosing a face, since Init resets both. Drawn output is read only after the frame is
// presented, and hover notes are counted from the audio log, which each count empties.
struct Step {
    int mx, my, down;
};

class WidgetTest : public ::testing::Test {
protected:
    // The order matters: the sounds come before the start-up that would register the shipped ones,
    // and the images before the widgets that show them. create_ui_widgets comes last and wipes
    // what an earlier test left in the globals.
    void SetUp() override {
        // Short stand-in sounds, registered before the shipped files so they win.
        register_stand_in_game_sounds();
        start_headless();
        audio_keep_output_closed();
        init_audio();
        // Set before the images load: the start-up test expects each picture's handle at half its
        // size, which is what makes a widget's x and y its centre.
        set_auto_center_handles(true);
        load_button_images();
        create_ui_widgets();
    }
    // The hover notes played since the last call.
    int hover_notes() {
        // Only plays of this sound on this channel count, so other audio events in the log can't
        // be taken for a hover note. Clearing the log afterwards makes each call report just the
        // time since the previous one; a 0 proves that nothing was played in between.
        int n = 0;
        for (const AudioEvent& e : audio_log())
            if (e.op == AudioOp::play && e.channel == channel_ingame_1 && e.sound == sound_cursor_5) n++;
        clear_audio_log();
        return n;
    }
    // The image calls of one frame drawn by f.
    template <typename F>
    std::vector<DrawCall> frame_of(F f) {
        // What f draws belongs to the frame still being built; present_frame closes it, and only
        // then does recorder_last_frame show it. The image calls are copied out, so the result
        // stays valid after later frames.
        f();
        present_frame();
        std::vector<DrawCall> out;
        for (const DrawCall& c : recorder_last_frame())
            if (c.kind == DrawCall::image_call) out.push_back(c);
        return out;
    }
};

}  // namespace

// The press itself need not start inside: it is enough that the button was down inside at some
// update and that the pointer is inside on release. A release outside forgets the hold, so a later
// button-up inside clicks nothing.
TEST_F(WidgetTest, AClickIsAReleaseInsideAfterTheButtonWasHeldInside) {
    // clicks needs one entry for each step, because the two lists are compared whole, length
    // included.
    struct Case {
        const char* name;
        float x, y, scale;
        std::vector<Step> steps;
        std::vector<int> clicks;  // button_pressed after each step
    };
    // The edge cases follow from a half-side of 54 times the scale, with the edge itself outside.
    // At scale 1 around x = 400 the right edge is 454, so 453 clicks and 454 does not. At scale
    // 0.6 the half-side is 32.4, so around x = 37 the edge is 69.4: 69 clicks, 70 does not.
    const Case cases[] = {
        {"press and release inside", 400, 300, 1, {{400, 300, 1}, {400, 300, 0}}, {0, 1}},
        {"press inside, out and back in, release inside", 400, 300, 1,
         {{400, 300, 1}, {600, 300, 1}, {400, 300, 1}, {400, 300, 0}}, {0, 0, 0, 1}},
        {"press inside, release outside, then a release inside without a press", 400, 300, 1,
         {{400, 300, 1}, {600, 300, 0}, {400, 300, 0}}, {0, 0, 0}},
        {"press inside, dragged out, released outside", 400, 300, 1,
         {{400, 300, 1}, {600, 300, 1}, {600, 300, 0}}, {0, 0, 0}},
        {"press outside, dragged in, released inside", 400, 300, 1,
         {{600, 300, 1}, {400, 300, 1}, {400, 300, 0}}, {0, 0, 1}},
        {"the click lasts one update", 400, 300, 1,
         {{400, 300, 1}, {400, 300, 1}, {400, 300, 0}, {400, 300, 0}}, {0, 0, 1, 0}},
        {"released on the right edge is outside", 400, 300, 1, {{400, 300, 1}, {454, 300, 0}}, {0, 0}},
        {"released a pixel inside the right edge", 400, 300, 1, {{400, 300, 1}, {453, 300, 0}}, {0, 1}},
        {"released on the top edge is outside", 400, 300, 1, {{400, 300, 1}, {400, 246, 0}}, {0, 0}},
        {"scale 0.6: 69 is inside (half-side 32.4)", 37, 562, 0.6f, {{37, 562, 1}, {69, 562, 0}}, {0, 1}},
        {"scale 0.6: 70 is outside", 37, 562, 0.6f, {{37, 562, 1}, {70, 562, 0}}, {0, 0}},
        {"the hover alone clicks nothing", 400, 300, 1, {{400, 300, 0}, {400, 300, 0}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button for each case, so no held state carries over. Init sets the scale to 1, so
        // the case's own scale must be written after it, or the 0.6 cases would be tested at full
        // size.
        UIButton b;
        b.Init();
        b.x = c.x;
        b.y = c.y;
        b.scale = c.scale;
        std::vector<int> got;
        for (const Step& s : c.steps) {
            b.Update(s.mx, s.my, s.down);
            got.push_back(b.button_pressed);
        }
        EXPECT_EQ(got, c.clicks);
    }
}

TEST_F(WidgetTest, EnteringPlaysTheHoverNoteAndSpeedsTheWobbleUp) {
    // Started before the first Update, so that the note of the very first entry can be counted.
    start_audio_log();
    UIButton& b = UI_Button_Yes;
    b.Init();
    b.x = 350;
    b.y = 300;
    // The first update after Init with the pointer already inside counts as entering.
    b.Update(350, 300, 0);
    EXPECT_EQ(b.mouse_event_focus_gain, 1);
    EXPECT_EQ(hover_notes(), 1);
    EXPECT_FLOAT_EQ(b.scaleSin1SpeedTarg, 6.0f);
    EXPECT_FLOAT_EQ(b.scaleSin2SpeedTarg, 6.0f);
    b.Update(351, 300, 0);
    // The focus event lasts one update: moving a pixel while still inside is no new entry and
    // plays no second note.
    EXPECT_EQ(b.mouse_event_focus_gain, 0);
    EXPECT_EQ(hover_notes(), 0);
    // Long enough for the speed to come within 0.01 of 6, so the slowing down below starts well
    // above its target of 2.
    for (int i = 0; i < 60; ++i) b.Update(350, 300, 0);
    EXPECT_NEAR(b.scaleSin1Speed, 6.0f, 0.01f);

    // Leaving: the event, no note, and the speed closes 10 % of the gap to 2 a frame.
    b.Update(100, 100, 0);
    EXPECT_EQ(b.mouse_event_focus_lost, 1);
    EXPECT_EQ(hover_notes(), 0);
    EXPECT_FLOAT_EQ(b.scaleSin1SpeedTarg, 2.0f);
    // Read from the button instead of assuming 4, because the leaving update may already have
    // eased the speed. Each later update must leave nine tenths of the gap: 3.6 would become 3.24.
    float gap = b.scaleSin1Speed - 2.0f;
    for (int i = 0; i < 5; ++i) {
        // Both are saved before Update, which changes them; the new phase must be the old phase
        // plus the old speed, not the newly eased one.
        const float phase = b.scaleSin1;
        const float speed = b.scaleSin1Speed;
        b.Update(100, 100, 0);
        EXPECT_FLOAT_EQ(b.scaleSin1, phase + speed);  // the phase moves before the easing
        EXPECT_NEAR(b.scaleSin1Speed - 2.0f, gap * 0.9f, 1e-4f);
        EXPECT_FLOAT_EQ(b.scaleSin2Speed, b.scaleSin1Speed);
        gap = b.scaleSin1Speed - 2.0f;
    }
    EXPECT_EQ(b.mouse_event_focus_lost, 0);
}

TEST_F(WidgetTest, InitFadesTheFaceInOverThirtyFourUpdates) {
    UIButton& b = UI_Button_Exit;
    b.x = 37;
    b.y = 562;
    // A phase other than 0, so that the check after Init can tell a kept phase from a reset one.
    b.scaleSin1 = 40;
    b.Init();
    EXPECT_FLOAT_EQ(b.alpha, 0.0f);
    EXPECT_FLOAT_EQ(b.scale, 1.0f);
    EXPECT_FLOAT_EQ(b.x, 37.0f);          // the place and the phases stay
    EXPECT_FLOAT_EQ(b.scaleSin1, 40.0f);
    EXPECT_EQ(b.Image_Button, UIButtonImage_01);
    // After 33 updates the face must still be short of full and the 34th must reach exactly 1, so
    // an even step lies between 1/34 and 1/33. The extra update further down shows that the
    // opacity stops at 1 and doesn't run past it.
    for (int i = 0; i < 33; ++i) b.Update(0, 0, 0);
    EXPECT_LT(b.alpha, 1.0f);
    b.Update(0, 0, 0);
    EXPECT_FLOAT_EQ(b.alpha, 1.0f);
    b.Update(0, 0, 0);
    EXPECT_FLOAT_EQ(b.alpha, 1.0f);
}

TEST_F(WidgetTest, FacesByTypeAndTheDrawnWobble) {
    struct Face {
        int type;
        ImageHandle face;
    };
    // The numbers have gaps, and the loop below tries several unused ones: each must leave the
    // current face in place, not clear it or fall back to the first.
    const Face faces[] = {{1, UIButtonImage_01},      {2, UIButtonImage_02},       {3, UIButtonImage_03},
                          {4, UIButtonImage_04},      {10, UIButtonImage_yes},     {11, UIButtonImage_no},
                          {12, UIButtonImage_exit},   {13, UIButtonImage_signin},  {16, UIButtonImage_options},
                          {17, UIButtonImage_fullscreen}, {18, UIButtonImage_buy_now}};
    for (const Face& f : faces) {
        ASSERT_NE(f.face, nullptr) << f.type;
        UIButton b;
        b.Init();
        b.SetButtonType(f.type);
        EXPECT_EQ(b.Image_Button, f.face) << f.type;
        for (int other : {0, 5, 9, 14, 15, 19, -1, 100}) {
            b.SetButtonType(other);
            EXPECT_EQ(b.Image_Button, f.face) << f.type << " then " << other;
        }
        // Choosing a face changes Image_Button only. The field button_type keeps the 1 it has
        // after Init, even for a face such as 12, so it can't be used to find out which face is
        // shown.
        EXPECT_EQ(b.button_type, 1);
    }

    // A button never initialised has no face and draws nothing.
    UIButton bare;
    // With a null face Draw must return without an image call, so a widget may be drawn before its
    // Init.
    EXPECT_TRUE(frame_of([&] { bare.Draw(); }).empty());

    UIButton& b = UI_Button_Exit;
    b.Init();
    b.x = 37;
    b.y = 562;
    b.scale = 0.6f;
    // After Init, which would put UIButtonImage_01 back.
    b.SetButtonType(12);
    // More than the 34 updates of the fade-in, so the face is at full opacity. The pointer stays
    // outside, so the hover does not speed the wobble up.
    for (int i = 0; i < 50; ++i) b.Update(300, 300, 0);
    const auto calls = frame_of([&] { b.Draw(); });
    ASSERT_EQ(calls.size(), 1u);
    const DrawCall& c = calls[0];
    EXPECT_EQ(c.path, "incbin::gfx/buttons/button_exit.png");
    EXPECT_FLOAT_EQ(c.x, 37.0f);
    EXPECT_FLOAT_EQ(c.y, 562.0f);
    EXPECT_EQ(c.state.blend, Blend::alpha);
    EXPECT_FLOAT_EQ(c.state.alpha, b.alpha);
    // The first check ties the drawing to the phase, the second ties the phase to the number of
    // updates: 20 * sin(12.5°) is about 4.33 degrees. The second needs a phase that began at 0.
    // Init keeps the phases, so that start comes from the fixture making the widgets anew.
    EXPECT_NEAR(c.state.rotation, 20.0 * sin_deg(b.rotateSin1), 1e-4);
    EXPECT_NEAR(c.state.rotation, 20.0 * sin_deg(12.5), 1e-3);  // 50 updates of 0.25 degrees
    // The wobble multiplies the button's own scale: the width swings between 0.57 and 0.63, the
    // height between 0.576 and 0.624. The height's phase runs 55 degrees ahead of its stored
    // value, so the two do not swell together.
    EXPECT_NEAR(c.state.scale_x, 0.6 * (1 + 0.05 * sin_deg(b.scaleSin1)), 1e-5);
    EXPECT_NEAR(c.state.scale_y, 0.6 * (1 + 0.04 * sin_deg(b.scaleSin2 + 55)), 1e-5);
}

TEST_F(WidgetTest, StartUpLoadsTheFacesAndMakesBareWidgets) {
    struct Loaded {
        ImageHandle img;
        const char* path;
        int w, h;
    };
    const Loaded images[] = {
        {UIButtonImage_01, "button_red.png", 128, 128},       {UIButtonImage_02, "button_green.png", 128, 128},
        {UIButtonImage_03, "button_blue.png", 128, 128},      {UIButtonImage_04, "button_yellow.png", 128, 128},
        {UIButtonImage_yes, "button_yes.png", 128, 128},      {UIButtonImage_no, "button_no.png", 128, 128},
        {UIButtonImage_exit, "button_exit.png", 128, 128},    {UIButtonImage_signin, "button_signin.png", 128, 128},
        {UIButtonImage_music, "button_music.png", 128, 128},  {UIButtonImage_sfx, "button_sfx.png", 128, 128},
        {UIButtonImage_slider, "slider.png", 256, 32},        {UIButtonImage_options, "button_options.png", 128, 128},
        {UIButtonImage_fullscreen, "button_fullscreen.png", 128, 128},
        {UIButtonImage_buy_now, "button_buy_now.png", 128, 128},
    };
    for (const Loaded& l : images) {
        // Stops the test here on a missing picture, since the lines below read through the handle.
        ASSERT_NE(l.img, nullptr) << l.path;
        EXPECT_EQ(l.img->path, std::string("incbin::gfx/buttons/") + l.path);
        EXPECT_EQ(l.img->width, l.w) << l.path;
        EXPECT_EQ(l.img->height, l.h) << l.path;
        EXPECT_TRUE(l.img->has_alpha) << l.path;
        EXPECT_EQ(l.img->flags, IMAGE_FILTERED) << l.path;
        EXPECT_FLOAT_EQ(l.img->handle_x, l.w / 2.0f) << l.path;
        EXPECT_FLOAT_EQ(l.img->handle_y, l.h / 2.0f) << l.path;
    }

    // Made again at start-up, a used widget is bare: every number 0, no face.
    UI_Button_No.Init();
    UI_Button_No.x = 450;
    // A press inside sets the hover and held flags, so the zeros checked below show a real reset.
    UI_Button_No.Update(450, 300, 1);
    UI_Button_Sfx.Init();
    UI_Button_Sfx.SetValue(0.7f);
    // Leaves an offset of 0.7 * 200 = 140, a knob on its way there and a button remembered as
    // down, all of which the remake must clear.
    UI_Button_Sfx.Update(300, 290, 1);
    create_ui_widgets();
    for (const UIButton* b : {&UI_Button_BuyNow, &UI_Button_StartGame, &UI_Button_ContinueGame,
                              &UI_Button_ExitTitle, &UI_Button_FullScreen, &UI_Button_SignIn,
                              &UI_Button_Options, &UI_Button_Yes, &UI_Button_No, &UI_Button_Exit}) {
        EXPECT_EQ(b->Image_Button, nullptr);
        EXPECT_EQ(b->x, 0.0f);
        // A bare widget has scale 0, not the 1 or 0.5 that Init gives, so it needs Init before
        // use.
        EXPECT_EQ(b->scale, 0.0f);
        EXPECT_EQ(b->mouse_pressed_inside, 0);
        EXPECT_EQ(b->mouse_over, 0);
        EXPECT_EQ(b->alpha, 0.0f);
        EXPECT_EQ(b->scaleSin1Speed, 0.0f);
        EXPECT_EQ(b->button_type, 0);
    }
    for (const UIButtonSlider* s : {&UI_Button_Music, &UI_Button_Sfx}) {
        EXPECT_EQ(s->Image_Button, nullptr);
        EXPECT_EQ(s->slider_ofs, 0.0f);
        EXPECT_EQ(s->slider_ofs_visible, 0.0f);
        EXPECT_EQ(s->mouse_down_old, 0);
        EXPECT_EQ(s->sliding_flag, 0);
        // The one number that isn't 0 in a bare slider: the knob's travel in pixels. An offset of
        // 200 stands for the value 1.
        EXPECT_EQ(s->slider_visual_len, 200);
    }
}

TEST_F(WidgetTest, TheSliderValueFollowsADragThatStartedOnTheKnob) {
    // steps and values must be equally long; each value is read right after its step.
    struct Case {
        const char* name;
        float start;              // value before the steps, knob settled there
        std::vector<Step> steps;
        std::vector<float> values;  // GetValue after each step
    };
    // With the slider at x = 300, a drag gives (pointer x - 300) / 200, held to 0..1: 350 gives
    // 0.25, while 700 would give 2 and is cut to 1. The height counts only for the press; a drag
    // goes on at any y. The release update doesn't move the value, so letting go at x = 600 after
    // 360 keeps 0.3.
    const Case cases[] = {
        {"press on the knob and drag", 0.0f,
         {{300, 220, 1}, {350, 260, 1}, {400, 150, 1}, {400, 220, 0}, {450, 220, 0}},
         {0.0f, 0.25f, 0.5f, 0.5f, 0.5f}},
        {"the press frame jumps the knob to the pointer", 0.0f, {{320, 220, 1}}, {0.1f}},
        {"dragged past the right end gives exactly 1", 0.5f, {{400, 220, 1}, {700, 220, 1}, {700, 220, 0}},
         {0.5f, 1.0f, 1.0f}},
        {"dragged past the left end gives exactly 0", 0.5f, {{400, 220, 1}, {10, 500, 1}, {10, 500, 0}},
         {0.5f, 0.0f, 0.0f}},
        {"a press on the track away from the knob does nothing", 0.0f,
         {{450, 220, 1}, {480, 220, 1}, {480, 220, 0}}, {0.0f, 0.0f, 0.0f}},
        {"a press beside the knob moved onto it starts no drag", 0.0f,
         {{340, 220, 1}, {300, 220, 1}, {400, 220, 1}, {400, 220, 0}}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {"the drag ends on the release wherever the pointer is", 0.25f,
         {{350, 220, 1}, {360, 400, 1}, {600, 500, 0}, {600, 220, 1}, {650, 220, 1}},
         {0.25f, 0.3f, 0.3f, 0.3f, 0.3f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIButtonSlider s;
        s.Init();
        s.x = 300;
        s.y = 220;
        s.SetValue(c.start);
        // The button is up in these updates, so the first step with it down counts as a new press.
        // Without the wait the hit box would still be on its way, and a press at the start value's
        // place could miss.
        for (int i = 0; i < 80; ++i) s.Update(0, 0, 0);  // the knob glides to its place
        std::vector<float> got;
        for (const Step& st : c.steps) {
            s.Update(st.mx, st.my, st.down);
            got.push_back(s.GetValue());
        }
        // Guards the indexing below.
        ASSERT_EQ(got.size(), c.values.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.values[i]) << "step " << i;
    }
}

TEST_F(WidgetTest, SliderValueStoreAndTheGlidingKnob) {
    UIButtonSlider& s = UI_Button_Music;
    s.Init();
    EXPECT_FLOAT_EQ(s.scale, 0.5f);
    s.x = 300;
    s.y = 220;
    struct Set {
        float value, ofs, got;
    };
    // Values outside 0..1 are clamped on storing: 1.5 becomes offset 200, -1 becomes 0. The last
    // entry must stay 1, because the glide checked next starts from its offset: 30 % of 200 is 60.
    for (const Set& v : {Set{1.5f, 200, 1}, Set{-1, 0, 0}, Set{0.25f, 50, 0.25f}, Set{1, 200, 1}}) {
        s.SetValue(v.value);
        EXPECT_FLOAT_EQ(s.slider_ofs, v.ofs) << v.value;
        EXPECT_FLOAT_EQ(s.GetValue(), v.got) << v.value;  // at once, before the knob moves
    }
    // From construction the shown knob stands at the left end and closes 30 % a frame.
    s.Update(0, 0, 0);
    EXPECT_FLOAT_EQ(s.slider_ofs_visible, 60.0f);
    // The hit box follows the shown knob: a press at its shown place grabs it, a press at
    // the place it glides to does not.
    UIButtonSlider t = s;
    // Tried on a copy, because a miss still marks the button as down. On s itself the next press
    // would then look like a held button and start no drag.
    t.Update(500, 220, 1);
    EXPECT_EQ(t.sliding_flag, 0);
    s.Update(380, 220, 1);  // the knob is at 300 + 60 when the press is tested
    EXPECT_EQ(s.sliding_flag, 1);
    // The grab moves the value at once to the pointer: (380 - 300) / 200 = 0.4, although the shown
    // knob was at 360.
    EXPECT_FLOAT_EQ(s.GetValue(), 0.4f);

    // Init leaves the value and the drag alone.
    s.Init();
    EXPECT_EQ(s.sliding_flag, 1);
    EXPECT_FLOAT_EQ(s.GetValue(), 0.4f);

    // Knob faces; any other type keeps the knob.
    s.SetButtonType(1);
    EXPECT_EQ(s.Image_Button, UIButtonImage_music);
    // The slider numbers its faces apart from the picture button: 1 is music and 2 is sfx here,
    // and 3 is no face at all.
    s.SetButtonType(3);
    EXPECT_EQ(s.Image_Button, UIButtonImage_music);
    s.SetButtonType(2);
    EXPECT_EQ(s.Image_Button, UIButtonImage_sfx);
}

TEST_F(WidgetTest, SliderDrawsTheTrackThenTheWobblingKnob) {
    UIButtonSlider& s = UI_Button_Sfx;
    s.Init();
    s.x = 300;
    s.y = 290;
    s.SetButtonType(2);
    s.SetValue(0.5f);
    // After 40 updates 0.7^40 of the 100 pixel way is left, far below the 0.01 allowed for the
    // knob's place.
    for (int i = 0; i < 40; ++i) s.Update(0, 0, 0);
    const auto calls = frame_of([&] { s.Draw(); });
    // Track first, so that the knob lies over it; the count also guards the two indexes below.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].path, "incbin::gfx/buttons/slider.png");
    // The track is placed by its middle, 300 + 200 / 2 = 400. At the value 0.5 the knob stands
    // there too, so the path, not the place, tells the two calls apart.
    EXPECT_FLOAT_EQ(calls[0].x, 400.0f);
    EXPECT_FLOAT_EQ(calls[0].y, 290.0f);
    EXPECT_FLOAT_EQ(calls[0].state.rotation, 0.0f);
    // The track neither wobbles nor takes the widget's scale of 0.5; that applies to the knob
    // alone.
    EXPECT_FLOAT_EQ(calls[0].state.scale_x, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].state.alpha, 1.0f);
    EXPECT_EQ(calls[1].path, "incbin::gfx/buttons/button_sfx.png");
    // The knob is drawn at the gliding offset, not at the stored one, so after a sudden SetValue
    // the picture lags behind GetValue for some frames.
    EXPECT_NEAR(calls[1].x, 300.0f + s.slider_ofs_visible, 1e-4);
    EXPECT_NEAR(calls[1].x, 400.0f, 0.01f);
    EXPECT_NEAR(calls[1].state.rotation, 20.0 * sin_deg(s.rotateSin1), 1e-4);
    EXPECT_NEAR(calls[1].state.scale_x, 0.5 * (1 + 0.05 * sin_deg(s.scaleSin1)), 1e-5);
    EXPECT_EQ(calls[1].state.blend, Blend::alpha);
}

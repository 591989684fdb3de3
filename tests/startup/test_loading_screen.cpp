/*
 * Records the draw calls of each frame that Poll_Loading_Screen presents and checks the fade from
 * them. A frame hook copies the recorder's last frame into g_frames, which record_frames empties
 * before each run, so the expected 31 frames belong to one call. A frame holds a clear, followed
 * by the splash image when there is one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/video/recorder.h"
#include "startup/display_modes.h"
#include "startup/splash_images.h"
#include "support/headless.h"

namespace {
std::vector<std::vector<DrawCall>> g_frames;  // the calls of every presented frame

ImageHandle splash(const char* name) {
    // Set before the image is made, so that its handle is the centre and drawing at 400, 300
    // covers the 800 x 600 screen.
    set_auto_center_handles(true);
    return make_image(800, 600, std::vector<uint8_t>(800 * 600 * 4, 200), false, IMAGE_DEFAULT,
                      name);
}

void record_frames() {
    g_frames.clear();
    set_frame_hook([] { g_frames.push_back(recorder_last_frame()); });
}
}  // namespace

TEST(PollLoadingScreen, FadesInOver31FramesInSinglePrecisionSteps) {
    start_headless();
    splash_zazedaImage = splash("zazeda");
    record_frames();
    EXPECT_EQ(Poll_Loading_Screen(1, 100), 0);
    ASSERT_EQ(g_frames.size(), 31u);
    float expect = 0.0f;
    for (int k = 0; k < 31; ++k) {
        SCOPED_TRACE(k);
        const std::vector<DrawCall>& f = g_frames[k];
        ASSERT_EQ(f.size(), 2u);
        EXPECT_EQ(f[0].kind, DrawCall::clear_call);
        EXPECT_EQ(f[0].state.clear_red + f[0].state.clear_green + f[0].state.clear_blue, 0);
        const DrawCall& d = f[1];
        EXPECT_EQ(d.img, splash_zazedaImage);
        EXPECT_EQ(d.x, 400);
        EXPECT_EQ(d.y, 300);
        EXPECT_EQ(d.state.blend, Blend::alpha);
        EXPECT_EQ(d.state.rotation, 0);
        EXPECT_EQ(d.state.scale_x, 1);
        EXPECT_EQ(d.state.scale_y, 1);
        EXPECT_EQ(d.state.red + d.state.green + d.state.blue, 3 * 255);
        // Thirty rounded steps need not add up to exactly 1, so the last frame is left out here
        // and compared with 1 below.
        if (k < 30) {
            EXPECT_EQ(d.state.alpha, expect);  // k/30 summed in 32-bit floats
        }
        // Repeated addition carries the same rounding as the fade; computing k / 30.0f could
        // differ in the last bits.
        expect += 1.0f / 30.0f;
    }
    EXPECT_EQ(g_frames[0][1].state.alpha, 0.0f);
    EXPECT_EQ(g_frames[30][1].state.alpha, 1.0f);  // exactly 1
    // The draw state must be left opaque for whatever is drawn next.
    EXPECT_EQ(draw_state().alpha, 1.0f);
    EXPECT_EQ(draw_state().blend, Blend::alpha);
}

TEST(PollLoadingScreen, OtherImagesAndModes) {
    start_headless();
    splash_zazedaImage = splash("zazeda");
    splash_tarnwickImage = splash("tarnwick");
    struct Case {
        int image, mode;
        ImageHandle shown;
        float first_alpha, last_alpha;
    } cases[] = {
        {1, 200, splash_zazedaImage, 1.0f, 0.0f},
        {2, 100, splash_tarnwickImage, 0.0f, 1.0f},
        {2, 200, splash_tarnwickImage, 1.0f, 0.0f},
        {1, 150, splash_zazedaImage, 0.0f, 0.0f},  // no fade: alpha stays 0
        {3, 100, nullptr, 0.0f, 1.0f},             // no picture at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.image << "/" << c.mode);
        record_frames();
        Poll_Loading_Screen(c.image, c.mode);
        ASSERT_EQ(g_frames.size(), 31u);
        // Image 3 has no picture, yet the 31 frames are still presented, each with the clear
        // alone.
        if (!c.shown) {
            for (const auto& f : g_frames) EXPECT_EQ(f.size(), 1u);
            continue;
        }
        EXPECT_EQ(g_frames[0][1].img, c.shown);
        EXPECT_EQ(g_frames[0][1].state.alpha, c.first_alpha);
        EXPECT_EQ(g_frames[30][1].state.alpha, c.last_alpha);
        // Halfway through, a fade has left its first alpha, so equality is expected only for mode
        // 150, which stays at 0.
        EXPECT_EQ(g_frames[15][1].state.alpha == c.first_alpha, c.mode != 100 && c.mode != 200);
    }
}

TEST(PollLoadingScreen, AnEmptySplashHandleDrawsNothing) {
    start_headless();
    // Image 1 is a valid choice here, but its handle is null, so the draw must be skipped while
    // the frames go on.
    splash_zazedaImage = nullptr;
    record_frames();
    Poll_Loading_Screen(1, 100);
    ASSERT_EQ(g_frames.size(), 31u);
    for (const auto& f : g_frames) {
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(f[0].kind, DrawCall::clear_call);
    }
}

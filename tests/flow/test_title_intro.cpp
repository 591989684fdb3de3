// The title intro on the recorder: the four captions' timeline of a first visit, the
// logo and the earth after them, and a visit back from a game without captions.
#include <gtest/gtest.h>

#include <vector>

#include "flow/title_intro.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "startup/splash_images.h"
#include "startup/title_images.h"
#include "support/headless.h"

namespace {
// What one frame of the intro's steps drew.
struct IntroFrame {
    int caption = 0;           // 1..4 by the red layer drawn, 0 none
    float caption_alpha = -1;  // the green layer's alpha / 0.33
    float logo_alpha = -1;     // the logo's alpha, -1 when not drawn
    float earth_alpha = -1;
};

int caption_of(const std::string& path) {
    const char* stems[] = {"itwas_r", "twenty_r", "yearsago_r", "today_r"};
    for (int i = 0; i < 4; ++i)
        if (path.find(stems[i]) != std::string::npos) return i + 1;
    return 0;
}

// Runs the title frame's intro steps (earth, logo, captions) for n frames.
std::vector<IntroFrame> run_intro(int back_from_game, int n) {
    start_headless();
    set_auto_center_handles(true);
    load_title_screen_images();
    load_title_caption_images();
    titleEarthImage = load_image("incbin::gfxrainbow/titleearth.png");
    Title_Intro_Enter(back_from_game);
    std::vector<IntroFrame> frames(1);  // frames[k] is frame k; 0 unused
    for (int k = 1; k <= n; ++k) {
        Title_Intro_Draw_Earth(0.0f, 0.0f);
        Title_Intro_Logo_Step(0.0f, 1.0f);
        Title_Intro_Caption_Step();
        present_frame();
        IntroFrame f;
        for (const DrawCall& c : recorder_last_frame()) {
            if (c.kind != DrawCall::image_call) continue;
            if (int cap = caption_of(c.path)) f.caption = cap;
            if (c.path.find("_g.png") != std::string::npos) f.caption_alpha = c.state.alpha / 0.33f;
            if (c.path.find("titlelogo") != std::string::npos) f.logo_alpha = c.state.alpha;
            if (c.path.find("titleearth") != std::string::npos) f.earth_alpha = c.state.alpha;
        }
        frames.push_back(f);
    }
    return frames;
}
}  // namespace

TEST(TitleIntro, FirstVisitShowsFourCaptionsThenTheLogo) {
    const std::vector<IntroFrame> f = run_intro(0, 2200);
    struct Row {
        int caption, first, full, fade_out, zero, last;
    } rows[] = {{1, 1, 101, 300, 400, 410},
                {2, 411, 511, 711, 811, 821},
                {3, 822, 922, 1122, 1222, 1232},
                {4, 1233, 1333, 1533, 1633, 1633}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        EXPECT_NE(f[r.first - 1].caption, r.caption);
        for (int k = r.first; k <= r.last; ++k) ASSERT_EQ(f[k].caption, r.caption) << k;
        EXPECT_NEAR(f[r.first].caption_alpha, 0.01f, 1e-4);
        EXPECT_LT(f[r.full - 1].caption_alpha, 1.0f);
        EXPECT_EQ(f[r.full].caption_alpha, 1.0f);
        EXPECT_EQ(f[r.fade_out - 1].caption_alpha, 1.0f);
        EXPECT_LT(f[r.fade_out].caption_alpha, 1.0f);
        EXPECT_GT(f[r.zero - 1].caption_alpha, 0.0f);
        EXPECT_EQ(f[r.zero].caption_alpha, 0.0f);
    }
    // Between two captions nothing shows for 11 frames.
    for (int k = 400; k <= 410; ++k) EXPECT_EQ(f[k].caption_alpha, 0.0f) << k;
    // The intro ends in frame 1633 (still drawn, invisible); then no caption at all.
    EXPECT_EQ(f[1634].caption, 0);
    EXPECT_EQ(Title_Text_Active, 0);
    // No logo before frame 1634; the earth invisible till then.
    for (int k = 1; k <= 1633; ++k) {
        ASSERT_EQ(f[k].logo_alpha, -1.0f) << k;
        ASSERT_EQ(f[k].earth_alpha, 0.0f) << k;
    }
    EXPECT_NEAR(f[1634].logo_alpha, 0.002f, 1e-6);
    EXPECT_LT(f[2133].logo_alpha, 1.0f);
    EXPECT_EQ(f[2134].logo_alpha, 1.0f);
    EXPECT_EQ(f[2135].earth_alpha, 1.0f);  // drawn before the logo step
}

TEST(TitleIntro, VisitBackFromAGameHasNoCaptionsAndTheLogoAfter240Frames) {
    const std::vector<IntroFrame> f = run_intro(1, 760);
    for (int k = 1; k <= 760; ++k) ASSERT_EQ(f[k].caption, 0) << k;
    for (int k = 1; k <= 239; ++k) ASSERT_EQ(f[k].logo_alpha, -1.0f) << k;
    EXPECT_NEAR(f[240].logo_alpha, 0.002f, 1e-6);
    EXPECT_LT(f[739].logo_alpha, 1.0f);
    EXPECT_EQ(f[740].logo_alpha, 1.0f);
    // The current caption is caption 1 again.
    EXPECT_EQ(titleText_rImage, titleText01_rImage);
    EXPECT_EQ(titleText_bImage, titleText01_bImage);
}

// The closing sequence on the recorder, its frames called one by one: nothing before the
// white is full, the captions, the earth, the three lines and the praise voice on their
// frames, the caption choice, and a second sequence in the same run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/audio.h"
#include "audio/audio_test_files.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/end_sequence.h"
#include "flow/font_text.h"
#include "flow/white_fade.h"
#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "startup/splash_images.h"
#include "startup/title_images.h"
#include "support/headless.h"

namespace {
// What one drawn frame of the sequence showed.
struct EndFrame {
    bool cleared = false;       // the frame began with a clear
    int caption = 0;            // 1..4 by its red layer, 0 when none was drawn
    float caption_alpha = -1;   // the red layer's alpha / 0.5
    float earth_alpha = -1;     // the first earth copy's alpha / 0.5
    float earth_x1 = 0, earth_x2 = 0;
    float shake = -1;
    std::vector<FontLine> lines;
    bool voice = false;         // the praise voice started in this frame
};

int caption_of(const std::string& path) {
    const char* stems[] = {"itwas_r", "twenty_r", "yearsago_r", "today_r"};
    for (int i = 0; i < 4; ++i)
        if (path.find(stems[i]) != std::string::npos) return i + 1;
    return 0;
}

class EndSequence : public ::testing::Test {
protected:
    void SetUp() override {
        audio_keep_output_closed();
        register_stand_in_game_sounds();
        start_headless();
        init_audio();
        set_auto_center_handles(true);
        titleEarthImage = load_image("incbin::gfxrainbow/titleearth.png", IMAGE_DEFAULT);
        load_title_screen_images();
        load_title_caption_images();
        PngFont::Init();
        start_audio_log();
    }

    // n drawn frames of a sequence already started and shown; frames[k] is frame k.
    std::vector<EndFrame> run(int n) {
        std::vector<EndFrame> frames(1);
        for (int k = 1; k <= n; ++k) {
            clear_audio_log();
            Draw_End_Sequence();
            present_frame();
            EndFrame f;
            const std::vector<DrawCall>& calls = recorder_last_frame();
            f.cleared = !calls.empty() && calls[0].kind == DrawCall::clear_call;
            int earth = 0;
            for (const DrawCall& c : calls) {
                if (c.kind != DrawCall::image_call) continue;
                if (int cap = caption_of(c.path)) {
                    f.caption = cap;
                    f.caption_alpha = c.state.alpha / 0.5f;
                }
                if (c.path.find("titleearth") != std::string::npos) {
                    f.earth_alpha = c.state.alpha / 0.5f;
                    (earth++ == 0 ? f.earth_x1 : f.earth_x2) = c.x;
                }
            }
            f.lines = font_lines(calls);
            f.shake = g_end_screen_earth_shake;
            for (const AudioEvent& e : audio_log())
                if (e.op == AudioOp::play && e.sound == sound_voice_verygood) f.voice = true;
            frames.push_back(f);
        }
        return frames;
    }
};
}  // namespace

TEST_F(EndSequence, DrawsNothingAndAdvancesNothingUntilItOwnsTheScreen) {
    Init_End_Screen("ANNA", 1000, 0);
    EXPECT_EQ(Game_State, GAME_STATE_CLOSING);
    EXPECT_EQ(fade_direction, 1);  // the rise to white
    EXPECT_EQ(channel_sound(channel_ingame_music), sound_teaser_music);
    EXPECT_EQ(Music_Crossfade_Active, 2);
    const float phase = g_end_screen_sin;
    Draw_End_Sequence();
    present_frame();
    EXPECT_TRUE(recorder_last_frame().empty());
    EXPECT_EQ(g_end_screen_sin, phase);
    EXPECT_EQ(g_end_screen_earth_timer, 0);
    Reset_End_Screen_Variables();
    EXPECT_EQ(g_end_screen_draw, 0);
}

TEST_F(EndSequence, CaptionsEarthTextsAndVoiceOnTheirFrames) {
    Init_End_Screen("ANNA", 1234567, 1);
    g_end_screen_draw = 1;
    const std::vector<EndFrame> f = run(3100);

    for (int k = 1; k <= 3100; ++k) ASSERT_TRUE(f[k].cleared) << k;
    // The galaxy alone until frame 239; caption 1 from frame 240, fading in to 280.
    for (int k = 1; k <= 239; ++k) ASSERT_EQ(f[k].caption, 0) << k;
    EXPECT_EQ(f[240].caption, 1);
    EXPECT_EQ(f[240].caption_alpha, 0.0f);
    EXPECT_GT(f[260].caption_alpha, 0.3f);
    EXPECT_GT(f[300].caption_alpha, 0.999f);
    // The captions change while invisible, in frames 500, 800 and 1100.
    struct Change {
        int frame, caption;
    } changes[] = {{500, 2}, {800, 3}, {1100, 4}};
    for (const Change& c : changes) {
        SCOPED_TRACE(c.frame);
        EXPECT_EQ(f[c.frame - 1].caption, c.caption - 1);
        EXPECT_EQ(f[c.frame].caption, c.caption);
        EXPECT_LT(f[c.frame].caption_alpha, 0.02f);
        EXPECT_GT(f[c.frame + 60].caption_alpha, 0.999f);
    }
    // The fourth fades out by frame 1400 and none comes back.
    EXPECT_GT(f[1300].caption_alpha, 0.999f);
    for (int k = 1400; k <= 3100; ++k) {
        ASSERT_EQ(f[k].caption, 4) << k;
        ASSERT_LT(f[k].caption_alpha, 0.02f) << k;
    }
    // The earth: invisible to frame 1440, full from 1690; trembling until frame 2001.
    EXPECT_EQ(f[1440].earth_alpha, 0.0f);
    EXPECT_GT(f[1441].earth_alpha, 0.0f);
    EXPECT_LT(f[1689].earth_alpha, 1.0f);
    EXPECT_EQ(f[1690].earth_alpha, 1.0f);
    EXPECT_GT(g_end_screen_earth_rot, 309.9f);
    EXPECT_EQ(f[1800].shake, 1.0f);
    EXPECT_LT(f[1801].shake, 1.0f);
    EXPECT_GT(f[2000].shake, 0.0f);
    EXPECT_EQ(f[2001].shake, 0.0f);
    EXPECT_NE(f[1990].earth_x1, f[1990].earth_x2);
    EXPECT_EQ(f[2001].earth_x1, 400.0f);
    EXPECT_EQ(f[2001].earth_x2, 400.0f);
    // The three lines from frame 2101, the score at one and a half times the size.
    EXPECT_TRUE(f[2100].lines.empty());
    ASSERT_EQ(f[2101].lines.size(), 3u);
    EXPECT_EQ(f[2101].lines[0].text, "CONGRATULATIONS ANNA!");
    EXPECT_EQ(f[2101].lines[0].y, 160.0f);
    EXPECT_EQ(f[2101].lines[1].text, "NEW HIGH SCORE!");
    EXPECT_EQ(f[2101].lines[1].y, 280.0f);
    EXPECT_EQ(f[2101].lines[2].text, "1,234,567");
    EXPECT_EQ(f[2101].lines[2].y, 340.0f);
    EXPECT_EQ(f[2101].lines[2].scale, 1.5f);
    EXPECT_NE(f[2101].lines[0].sheet.find("fontset3"), std::string::npos);
    // The praise voice once, in frame 3001.
    for (int k = 1; k <= 3100; ++k) ASSERT_EQ(f[k].voice, k == 3001) << k;
}

TEST_F(EndSequence, WithoutARecordTheMiddleLineSaysScore) {
    Init_End_Screen("", 0, 0);
    g_end_screen_draw = 1;
    g_end_screen_earth_timer = 2100;  // straight to the texts
    const std::vector<EndFrame> f = run(1);
    ASSERT_EQ(f[1].lines.size(), 3u);
    EXPECT_EQ(f[1].lines[0].text, "CONGRATULATIONS !");
    EXPECT_EQ(f[1].lines[1].text, "SCORE");
    EXPECT_EQ(f[1].lines[2].text, "0");
}

TEST_F(EndSequence, ASecondSequenceKeepsThePhaseAndRestartsTheTimers) {
    Init_End_Screen("ANNA", 5, 0);
    g_end_screen_draw = 1;
    run(1500);
    const float phase = g_end_screen_sin;
    EXPECT_EQ(titleText_rImage, titleText04_rImage);
    Init_End_Screen("BO", 6, 0);
    EXPECT_EQ(g_end_screen_sin, phase);
    EXPECT_EQ(g_end_screen_earth_timer, 0);
    EXPECT_EQ(g_end_screen_text_num, 1);
    EXPECT_EQ(g_end_screen_sound_num, 1);
    EXPECT_EQ(titleText_rImage, titleText01_rImage);
    EXPECT_EQ(g_end_screen_draw, 1);  // left as it was
}

TEST_F(EndSequence, SetEndTextTakesOnlyCaptionsOneToFour) {
    struct Case {
        int n;
        ImageHandle red, green, blue;
    } cases[] = {{3, titleText03_rImage, titleText03_gImage, titleText03_bImage},
                 {0, titleText03_rImage, titleText03_gImage, titleText03_bImage},
                 {5, titleText03_rImage, titleText03_gImage, titleText03_bImage},
                 {4, titleText04_rImage, titleText04_gImage, titleText04_bImage},
                 {1, titleText01_rImage, titleText01_gImage, titleText01_bImage},
                 {-1, titleText01_rImage, titleText01_gImage, titleText01_bImage}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Set_End_Text(c.n);
        EXPECT_EQ(titleText_rImage, c.red);
        EXPECT_EQ(titleText_gImage, c.green);
        EXPECT_EQ(titleText_bImage, c.blue);
    }
    EXPECT_NE(titleText01_rImage, nullptr);
    EXPECT_NE(titleText04_bImage, nullptr);
}

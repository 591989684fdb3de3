// The news flash line on the recorder: drawn in exactly as many calls as it was given
// frames, replaced by a newer message, and never without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/png_font.h"
#include "flow/font_text.h"
#include "flow/news_flash.h"
#include "platform/video/display.h"
#include "platform/video/recorder.h"
#include "support/headless.h"

namespace {
// Fixture that counts shown frames from the recorded output: each draw() makes one NewsFlash_Draw
// call, which uses up one frame of a message with a positive count.
class NewsFlashTest : public ::testing::Test {
protected:
    void SetUp() override {
        start_headless();
        PngFont::Init();
    }
    // The message's text when a call draws it, else empty.
    std::string draw() {
        // The text is read back from the last presented frame, so the present has to come between
        // drawing and reading.
        NewsFlash_Draw(400, 20);
        present_frame();
        const auto lines = font_lines(recorder_last_frame());
        return lines.empty() ? "" : lines[0].text;
    }
    int calls_shown(int calls) {
        int n = 0;
        for (int i = 0; i < calls; ++i)
            if (!draw().empty()) n++;
        return n;
    }
};
}  // namespace

TEST_F(NewsFlashTest, ShownForExactlyItsFrames) {
    struct Case {
        int frames, shown_in_500_calls;
    };
    // A positive count runs out, so 260 frames show in 260 of the 500 calls; 0 and -5 do not
    // expire within them.
    const Case cases[] = {{1, 1}, {2, 2}, {260, 260}, {0, 500}, {-5, 500}};
    for (const Case& c : cases) {
        NewsFlash("WELCOME GUEST!", c.frames);
        EXPECT_EQ(calls_shown(500), c.shown_in_500_calls) << c.frames;
        EXPECT_EQ(g_news_flash_alpha, 0.0f);
        EXPECT_EQ(g_news_flash_fade_dir, 1);
    }
}

TEST_F(NewsFlashTest, DrawnCentredOnSheetTwoAtHalfSize) {
    EXPECT_EQ(draw(), "");  // before any message
    NewsFlash("SIGNED IN AS GUEST", 260);
    NewsFlash_Draw(400.9f, 20.7f);
    present_frame();
    const auto lines = font_lines(recorder_last_frame());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "SIGNED IN AS GUEST");
    EXPECT_EQ(lines[0].sheet, "incbin::gfx/fontset2.png");
    EXPECT_FLOAT_EQ(lines[0].scale, 0.5f);
    EXPECT_FLOAT_EQ(lines[0].y, 20.0f);
    // The position is cut to whole pixels first, 400.9 to 400. The 18 characters at 27 wide give a
    // half width of 243, halved by the scale to 121.5, so the line starts at 278.5.
    EXPECT_FLOAT_EQ(lines[0].x, 400.0f - (27 * 18 / 2) * 0.5f);
    EXPECT_FLOAT_EQ(lines[0].alpha, 1.0f);
}

TEST_F(NewsFlashTest, ANewMessageReplacesTheShownOneAndRestartsItsCount) {
    NewsFlash("SIGNED IN AS ANN", 260);
    EXPECT_EQ(calls_shown(100), 100);
    NewsFlash("WELCOME ANN!", 260);
    EXPECT_EQ(draw(), "WELCOME ANN!");
    // One of the 260 frames went to the draw above, and nothing is added from the 160 the first
    // message had left.
    EXPECT_EQ(g_news_flash_timer, 259);
    EXPECT_EQ(calls_shown(300), 259);
    EXPECT_EQ(g_news_flash_active, 0);
}

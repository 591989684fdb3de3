// The first splash fade on the real OpenGL backend (needs xvfb-run).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/video/display.h"
#include "platform/files/store.h"
#include "startup/display_modes.h"
#include "startup/splash_images.h"
#include "support/gl_screen.h"
#include "support/png_maker.h"

namespace {
// An 800 x 600 RGB test picture: a colour ramp with a white frame one pixel wide, and a
// black square that the mask makes transparent.
std::vector<uint8_t> test_picture() {
    std::vector<uint8_t> px(800 * 600 * 4);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 800 + x) * 4];
            bool edge = x == 0 || y == 0 || x == 799 || y == 599;
            bool hole = x >= 350 && x < 450 && y >= 250 && y < 350;
            p[0] = edge ? 255 : hole ? 0 : static_cast<uint8_t>(40 + x * 200 / 800);
            p[1] = edge ? 255 : hole ? 0 : static_cast<uint8_t>(30 + y * 200 / 600);
            p[2] = edge ? 255 : hole ? 0 : 140;
            p[3] = 255;
        }
    return px;
}
}  // namespace

TEST(SplashOnScreen, LastFadeFrameCoversTheWholeScreen) {
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    std::vector<uint8_t> px = test_picture();
    static const std::vector<uint8_t> png = encode_rgba_png(800, 600, px, false);
    Register_Embedded_File("test/splash_ramp.png", png.data(), int(png.size()));
    set_auto_center_handles(true);
    splash_zazedaImage = load_image("incbin::test/splash_ramp.png");
    ASSERT_TRUE(splash_zazedaImage);

    Screenshot halfway;
    int frames = 0;
    set_frame_hook([&] {
        if (++frames == 16) halfway = take_screenshot();
    });
    Poll_Loading_Screen(1, 100);
    Screenshot shot = take_screenshot();
    ASSERT_EQ(shot.width, 800);
    struct Spot {
        int x, y;
    } spots[] = {{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 0}, {0, 300}, {799, 300},
                 {400, 599}, {1, 1}, {798, 598}, {200, 150}, {650, 500}};
    for (const Spot& s : spots) {
        size_t i = (static_cast<size_t>(s.y) * 800 + s.x) * 4;
        uint32_t want = (uint32_t(px[i]) << 16) | (uint32_t(px[i + 1]) << 8) | px[i + 2];
        EXPECT_EQ(shot.rgb(s.x, s.y), want) << s.x << "," << s.y;
    }
    EXPECT_EQ(shot.rgb(400, 300), 0u);  // the masked square shows the black clear colour
    // Frame 16 shows alpha 15/30: half of the picture over black.
    EXPECT_NEAR(halfway.blue(200, 150), 70, 2);
    if (const char* dir = std::getenv("GLINT_SCREENSHOT_DIR")) {
        write_png_file(std::string(dir) + "/splash_last.png", 800, 600, shot.rgba, false);
        write_png_file(std::string(dir) + "/splash_half.png", 800, 600, halfway.rgba, false);
    }
}

// The title screen, its intro captions and the closing sequence on the OpenGL backend
// (the tests run under xvfb-run), with the shipped pictures. The pictures are written for
// looking at (their paths are printed) and checked where their parts must show.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/game_globals.h"
#include "flow/end_sequence.h"
#include "flow/news_flash.h"
#include "flow/title_intro.h"
#include "platform/input/input.h"
#include "profiles/high_score.h"
#include "title_fixture.h"

namespace {
void save(const Screenshot& s, const std::string& name) { EXPECT_TRUE(save_screenshot(s, name)); }

// Pixels of the box that pass the test.
template <class Test>
int count(const Screenshot& s, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(s.red(x, y), s.green(x, y), s.blue(x, y))) n++;
    return n;
}
bool near_white(int r, int g, int b) { return r > 220 && g > 220 && b > 220; }
bool gold(int r, int g, int b) { return r > 200 && g > 110 && b < 100; }
bool lime(int r, int g, int b) { return g > 170 && r > 120 && b < 110; }
}  // namespace

TEST(TitleScreenshot, IntroCaptionsAndTheThreePages) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(load_title_test_resources(true)) << display_last_error();
    score_high_score = 12345678;

    // The first visit: caption 1 at full strength; then on to caption 3, shown at once.
    Screenshot caption1, caption3;
    TitleScript intro;
    intro.at[110] = [&caption1] {
        caption1 = take_screenshot();
        Title_Text_Number = 2;
        Title_Text_Frame_Counter = 410;
    };
    intro.at[111] = [] { Title_Text_Alpha = 1.0f; };
    intro.at[115] = [&caption3] { caption3 = take_screenshot(); };
    intro.last = 115;
    intro.run(0);
    ASSERT_EQ(caption1.width, 800);
    save(caption1, "title_intro_caption1.png");
    save(caption3, "title_intro_caption3.png");
    EXPECT_GT(count(caption1, 200, 130, 600, 270, near_white), 3000);
    EXPECT_GT(count(caption3, 200, 90, 600, 310, near_white), 3000);
    quit_whole_app = 0;

    // A visit back from a game with the logo shown at once: the main page, then the
    // sign-in page with a name being typed, then the options page.
    Screenshot main_page, sign_in, options;
    TitleScript pages;
    pages.at[1] = [] {
        Title_Logo_Alpha = 1.0f;
        input_mouse_move(620, 300);
    };
    pages.at[40] = [&main_page] { main_page = take_screenshot(); };
    pages.press(41, 240, 460);
    pages.press(45, 420, 203);
    pages.chain(47, [] {
        for (int i = 0; i < 7; ++i) input_typed_char(KEY_BACKSPACE);
        for (char c : std::string("ANNA")) input_typed_char(c);
    });
    pages.move(50, 700, 330);
    pages.at[88] = [&sign_in] { sign_in = take_screenshot(); };
    pages.press(89, 140, 460);
    pages.move(91, 620, 380);
    pages.at[130] = [&options] { options = take_screenshot(); };
    pages.last = 130;
    pages.run(1);
    save(main_page, "title_main_page.png");
    save(sign_in, "title_sign_in_page.png");
    save(options, "title_options_page.png");
    // The logo's gold on the main page, the list's on the sign-in page, gone on options.
    EXPECT_GT(count(main_page, 160, 170, 640, 310, gold), 5000);
    EXPECT_GT(count(sign_in, 250, 140, 560, 340, gold), 3000);
    EXPECT_LT(count(options, 160, 170, 640, 310, gold), 300);
    close_display();
}

TEST(TitleScreenshot, ClosingSequence) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(load_title_test_resources(true)) << display_last_error();
    Init_End_Screen("ANNA", 123456789, 1);
    g_end_screen_draw = 1;
    g_end_screen_text_start = 1;  // the first caption at once
    Screenshot caption, finale;
    for (int k = 1; k <= 50; ++k) {
        Draw_End_Sequence();
        if (k == 50) caption = take_screenshot();
        present_frame();
    }
    // On to the end: the earth settled, no caption, the three lines up.
    g_end_screen_earth_timer = 2200;
    g_end_screen_earth_alpha = 1.0f;
    g_end_screen_earth_shake = 0.0f;
    g_end_screen_text_num = 5;
    g_end_screen_text_alpha_dir = 0;
    g_end_screen_text_alpha = g_end_screen_text_alpha_targ = 0.0f;
    Draw_End_Sequence();
    finale = take_screenshot();
    present_frame();
    save(caption, "closing_caption.png");
    save(finale, "closing_finale.png");
    EXPECT_GT(count(caption, 260, 160, 540, 230, near_white), 300);
    EXPECT_GT(count(finale, 100, 140, 700, 180, lime), 1500);  // the congratulation
    EXPECT_GT(count(finale, 150, 315, 620, 365, lime), 1500);  // the score
    EXPECT_EQ(count(finale, 200, 180, 600, 240, near_white), 0);  // no caption
    close_display();
}

// The results tally and the planet map on the OpenGL backend (the tests run under
// xvfb-run), drawn over a level background with the shipped pictures. The pictures are
// written for looking at (their paths are printed) and checked for their texts' colours.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "arena/progress_meter.h"
#include "arena/score.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/planet_map.h"
#include "flow/results.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/video/image.h"
#include "profiles/player_profiles.h"
#include "support/gl_screen.h"

namespace {

ImageHandle g_background = nullptr;

void load_pictures(const char* background) {
    set_auto_center_handles(true);
    load_meter_twirl_image();
    load_meter_images();
    PngFont::Init();
    g_background = load_image(background, IMAGE_DEFAULT);
    ASSERT_NE(g_background, nullptr);
    ASSERT_NE(FontImg2, nullptr);
}

void draw_background() {
    set_blend(Blend::solid);
    set_alpha(1.0f);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    draw_image(g_background, 400, 300);
}

void save(const Screenshot& s, const std::string& name) { EXPECT_TRUE(save_screenshot(s, name)); }

// Pixels in the box that differ clearly from the bare background picture.
int changed_pixels(const Screenshot& with, const Screenshot& bare, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const int d = std::abs(with.red(x, y) - bare.red(x, y)) + std::abs(with.green(x, y) - bare.green(x, y)) +
                          std::abs(with.blue(x, y) - bare.blue(x, y));
            if (d > 90) n++;
        }
    return n;
}

Screenshot bare_background() {
    draw_background();
    Screenshot s = take_screenshot();
    present_frame();
    return s;
}

}  // namespace

TEST(ScreensScreenshot, ResultsTally) {
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    load_pictures("incbin::gfx/bg/bg2.png");
    create_profile_record_tables();
    Init_Player_Profile();
    const Screenshot bare = bare_background();

    // A level of 245,000 points: largest score 38,000, largest area 9, 412 blocks, combo 4.
    Game_Level = 7;
    score_One_Level_Only = 245000;
    Results_Init_Level();
    Results_Largest_Score = 38000;
    Results_Largest_Area = 9;
    Results_Total_Blocks_Exploded_In_Level = 412;
    Results_Longest_Combo = 4;
    Results_Start();
    const int64_t bonus = Results_Calc_All_Bonuses_Total();
    EXPECT_EQ(bonus, 38000 + 342000 + 41200 + 164800);
    EXPECT_DOUBLE_EQ(player_name_score[0][7], 245000.0 + bonus);

    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{60, "results_waiting.png"}, {430, "results_largest_area.png"},
                          {1530, "results_counted_up.png"}};
    int frame = 0;
    for (const Shot& s : shots) {
        // The frames between two pictures are counted and drawn but not shown.
        for (; frame < s.frame - 1; ++frame) Results_Draw_And_Animate_Score_Counters();
        draw_background();
        Results_Draw_And_Animate_Score_Counters();
        ++frame;
        const Screenshot shot = take_screenshot();
        present_frame();
        save(shot, s.name);
        // "LEVEL SCORE" and its number always show; the stage's lines only after frame 100.
        EXPECT_GT(changed_pixels(shot, bare, 300, 330, 580, 370), 800) << s.name;
        EXPECT_GT(changed_pixels(shot, bare, 300, 375, 580, 425), 800) << s.name;
        const int stage_lines = changed_pixels(shot, bare, 250, 80, 630, 250);
        if (s.frame <= 100)
            EXPECT_EQ(stage_lines, 0) << s.name;
        else
            EXPECT_GT(stage_lines, 2000) << s.name;
    }
    EXPECT_EQ(Results_Score_From_Level + Results_Total_Score_So_Far, 245000 + bonus);
    close_display();
}

TEST(ScreensScreenshot, PlanetMap) {
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    load_pictures("incbin::gfx/bg/bg1.png");
    create_profile_record_tables();
    Init_Player_Profile();
    create_planet_map_tables();
    const Screenshot bare = bare_background();

    // The first dimension cleared with these level scores; level 4 was never cleared.
    cur_player_profile = 0;
    const double scores[5] = {182500, 264300, 1234567, 0, 612040};
    for (int i = 0; i < 5; ++i) player_name_score[0][1 + i] = scores[i];
    Game_Level = 5;
    Map_Init_Planets();
    Map_Init_Planets_Score_Current_Dimension(cur_player_profile, Game_Level - 4);

    struct Shot {
        int frame;
        const char* name;
    };
    const Shot shots[] = {{40, "planet_map_back_ring.png"}, {150, "planet_map_fading_in.png"},
                          {330, "planet_map.png"}};
    int frame = 0;
    for (const Shot& s : shots) {
        for (; frame < s.frame - 1; ++frame) {
            Map_Draw_Planet_Map(400, 300);
            Map_Update_Anims();
        }
        draw_background();
        Map_Draw_Planet_Map(400, 300);
        const Screenshot shot = take_screenshot();
        Map_Update_Anims();
        present_frame();
        ++frame;
        save(shot, s.name);
        // The faint back ring about the centre shows from the first frame; planet 0 of the
        // front ring (upper right) only once it has faded in.
        EXPECT_GT(changed_pixels(shot, bare, 430, 235, 490, 295), 120) << s.name;
        const int planet0 = changed_pixels(shot, bare, 510, 177, 585, 250);
        if (s.frame <= 60)
            EXPECT_EQ(planet0, 0) << s.name;
        else
            EXPECT_GT(planet0, 1500) << s.name;
    }
    close_display();
}

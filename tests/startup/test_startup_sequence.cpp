#include <gtest/gtest.h>

#include <vector>

#include "arena/score.h"
#include "audio/audio_test_files.h"
#include "common/game_globals.h"
#include "flow/title_screen.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "platform/files/store.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "startup/background_themes.h"
#include "startup/splash_images.h"
#include "startup/star_images.h"
#include "startup/startup_globals.h"
#include "startup/startup_sequence.h"
#include "profiles/temp_folder.h"
#include "support/png_maker.h"

namespace {
// What each presented frame drew: the image path and alpha of its picture, if any.
struct Shown {
    std::string path;
    float alpha = -1;
};
std::vector<Shown> g_shown;

const std::vector<uint8_t>& test_splash() {
    static const std::vector<uint8_t> png =
        encode_rgba_png(800, 600, std::vector<uint8_t>(800 * 600 * 4, 120), false);
    return png;
}
}  // namespace

TEST(StartupSequence, HeadRunsInOrderThenTheSplashFades) {
    // Stand-in pictures registered ahead of the embedded files, and stand-in sounds, which
    // no check here reads: the shipped ones would have every music track decoded.
    register_stand_in_game_sounds();
    const std::vector<uint8_t>& png = test_splash();
    Register_Embedded_File("gfx/splash/zazeda_800_600.png", png.data(), int(png.size()));
    Register_Embedded_File("gfx/splash/tarnwicksplash.png", png.data(), int(png.size()));
    clock_use_virtual(0);
    use_recorder_backend();
    g_save_dir = "unset";
    set_frame_hook([] {
        Shown s;
        for (const DrawCall& c : recorder_last_frame())
            if (c.kind == DrawCall::image_call) s = {c.path, c.state.alpha};
        g_shown.push_back(s);
    });
    ::testing::internal::CaptureStdout();
    run_startup_sequence();
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(out, "Loading Glint. Please wait...\r\n");
    EXPECT_EQ(app_title().rfind("Glint Version 1.31 ", 0), 0u);
    EXPECT_EQ(g_save_dir, "");
    EXPECT_EQ(FULLSCREEN_FLAG, 1);
    EXPECT_TRUE(display_is_fullscreen());
    EXPECT_EQ(bg_frame_table[109], 7);
    EXPECT_TRUE(auto_center_handles());
    ASSERT_TRUE(splash_zazedaImage);
    EXPECT_EQ(splash_zazedaImage->handle_x, 400);
    EXPECT_EQ(splash_zazedaImage->handle_y, 300);

    // Four fades of 31 frames: first in, first out, second in, second out.
    ASSERT_EQ(g_shown.size(), 4u * 31u);
    struct Fade {
        const char* picture;
        float first, last;
    } fades[] = {{"zazeda_800_600.png", 0, 1}, {"zazeda_800_600.png", 1, 0},
                 {"tarnwicksplash.png", 0, 1}, {"tarnwicksplash.png", 1, 0}};
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        const Shown& first = g_shown[f * 31];
        const Shown& last = g_shown[f * 31 + 30];
        EXPECT_NE(first.path.find(fades[f].picture), std::string::npos) << first.path;
        EXPECT_EQ(first.alpha, fades[f].first);
        EXPECT_EQ(last.alpha, fades[f].last);
    }
}

namespace {
// Starts the whole start-up on the recorder in a fresh working folder, over stand-in
// sounds (the outer loop's checks read none).
void start_up_headless() {
    register_stand_in_game_sounds();
    clock_use_virtual(0);
    use_recorder_backend();
    FULLSCREEN_FLAG = 0;
    ::testing::internal::CaptureStdout();
    run_startup_sequence();  // no splash pictures: the fades show black
    ::testing::internal::GetCapturedStdout();
}

bool title_on_screen() { return !recorder_find("gfxrainbow/testbg.png").empty(); }
}  // namespace

TEST(StartupSequence, OuterLoopEndsOnTheQuitRequestOnTheTitle) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    start_up_headless();
    int64_t start = presented_frame_count();
    bool title = true;
    set_frame_hook([&] {
        title = title && title_on_screen();
        if (presented_frame_count() - start == 5) input_quit_request();
    });
    run_outer_loop();
    set_frame_hook(nullptr);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_EQ(presented_frame_count() - start, 5);
    EXPECT_TRUE(title);
    EXPECT_FALSE(display_is_fullscreen());
    // The title ended the program: no game was started and nothing was saved.
    EXPECT_EQ(g_back_from_game, 1);
    EXPECT_EQ(Game_State, GAME_STATE_NONE);
    EXPECT_FALSE(file_exists(HIGH_SCORE_FILE_NAME));
    EXPECT_FALSE(file_exists(PROFILES_FILE_NAME));
}

TEST(StartupSequence, OuterLoopGoesBackToTheTitleWhenTheGameIsLeft) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    start_up_headless();
    int titles = 0, games = 0, frame = 0;
    bool on_title = false;
    std::vector<int> back_from_game;  // the title's argument at each visit
    set_frame_hook([&] {
        const bool title = title_on_screen();
        if (title && !on_title) {
            ++titles;
            frame = 0;
            back_from_game.push_back(g_back_from_game);
        }
        if (!title && on_title) {
            ++games;
            frame = 0;
        }
        on_title = title;
        ++frame;
        if (title && frame == 3) {  // Start
            input_mouse_move(400, 400);
            input_mouse_button(MOUSE_LEFT, true);
        }
        if (title && frame == 4) input_mouse_button(MOUSE_LEFT, false);
        if (!title && frame == 3 && games == 1) {
            EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
            EXPECT_EQ(Game_Level, 1);
            Game_Level = 7;  // the first game moved on; the next starts afresh
            score_Current_Level = 5000;
            Quit_Main_Game = 1;
        }
        if (!title && frame == 3 && games == 2) input_quit_request();
    });
    run_outer_loop();
    set_frame_hook(nullptr);
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(games, 2);
    EXPECT_EQ(back_from_game, (std::vector<int>{0, 1}));
    EXPECT_EQ(Game_Level, 1);
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_TRUE(file_exists(PROFILES_FILE_NAME));  // the level start saved
}

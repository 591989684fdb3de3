// The title screen on the recorder with scripted input: its pages and buttons, the exit
// fade of Start, Continue and Exit, the quit request, the sliders, the web link and full
// screen, the high-score caption, and the two decided faults (a white fade left rising,
// profile input during the exit fade).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/game_globals.h"
#include "flow/news_flash.h"
#include "profiles/high_score.h"
#include "startup/startup_settings.h"
#include "title_fixture.h"

namespace {
// Centres of the buttons on the title screen.
constexpr int START_X = 400, START_Y = 400;
constexpr int CONTINUE_X = 400, CONTINUE_Y = 520;
constexpr int EXIT_X = 560, EXIT_Y = 460;
constexpr int SIGN_IN_X = 240, SIGN_IN_Y = 460;
constexpr int OPTIONS_X = 140, OPTIONS_Y = 460;
constexpr int FULL_X = 660, FULL_Y = 460;
constexpr int BUY_X = 740, BUY_Y = 525;
constexpr int ROW_Y[5] = {165, 203, 241, 279, 317};  // the sign-in list's rows
constexpr int EXIT_FADE_FRAMES = 201;  // from the press to the title's last frame

// Glyphs of the list's sheet drawn on its first row: the sign-in list is up.
bool list_drawn() {
    for (const DrawCall& c : recorder_find("fontset2.png"))
        if (c.y == ROW_Y[0]) return true;
    return false;
}

class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(load_title_test_resources());
    }
    // A profile file whose slot 1 ("ANNA") holds a continue point.
    void write_profiles_with_anna(int32_t level, double score) {
        Bytes b;
        put_record(b, u"GUEST", 0, 0.0);
        put_record(b, u"ANNA", level, score);
        for (int p = 2; p < MAX_PLAYER_PROFILES; ++p) put_record(b, u"EMPTY", 0, 0.0);
        write_file(PROFILES_FILE_NAME, b);
    }
    TempFolder folder;
    TitleScript script;
};
}  // namespace

TEST_F(TitleScreen, SignInAndOptionsToggleTheirPagesAndTheLogoTarget) {
    struct Step {
        int x, y;
        int32_t page;
        float target;
    } steps[] = {
        {SIGN_IN_X, SIGN_IN_Y, 2, 0.0f},  // main -> sign-in
        {SIGN_IN_X, SIGN_IN_Y, 1, 1.0f},  // sign-in -> main
        {OPTIONS_X, OPTIONS_Y, 3, 0.0f},  // main -> options
        {SIGN_IN_X, SIGN_IN_Y, 2, 0.0f},  // options -> sign-in
        {OPTIONS_X, OPTIONS_Y, 3, 0.0f},  // sign-in -> options
        {OPTIONS_X, OPTIONS_Y, 1, 1.0f},  // options -> main
    };
    struct Seen {
        int32_t page;
        float target;
        bool list, sliders;
    };
    std::vector<Seen> seen;
    int k = 10;
    for (const Step& s : steps) {
        script.press(k, s.x, s.y);
        // Two frames later: the press was taken in frame k + 1, frame k + 2 shows the page.
        script.chain(k + 2, [&seen] {
            seen.push_back({title_page, logo_page_alpha_target, list_drawn(), was_drawn("slider.png")});
        });
        k += 10;
    }
    script.last = k;
    script.run(1);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].page, steps[i].page);
        EXPECT_EQ(seen[i].target, steps[i].target);
        EXPECT_EQ(seen[i].list, steps[i].page == 2);
        EXPECT_EQ(seen[i].sliders, steps[i].page == 3);
    }
    // The last frame was the close request's: the program is to end, no exit fade ran.
    EXPECT_EQ(script.frames, k);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_EQ(exit_started, 0);
}

TEST_F(TitleScreen, StartLeavesAfterTheExitFadeIntoANewRunUnderTheRisingWhite) {
    Game_Level = 17;
    score_Current_Level = 5000;
    score_Current_Level_Show = 4000;
    start_audio_log();
    script.press(5, START_X, START_Y);
    bool white_seen = false;
    script.every = [&white_seen](int) { white_seen = white_seen || was_drawn("fadewhite.png"); };
    const int frames = script.run(0);
    // The press is seen in frame 6; the last frame is the 201st after it.
    EXPECT_EQ(frames, 6 + EXIT_FADE_FRAMES);
    EXPECT_EQ(quit_whole_app, 0);
    EXPECT_EQ(Game_Level, 1);
    EXPECT_EQ(score_Current_Level, 0);
    EXPECT_EQ(score_Current_Level_Show, 0);
    EXPECT_EQ(exit_fade, 1.0f);
    EXPECT_TRUE(white_seen);
    EXPECT_EQ(fade_targ_val, 1.0f);  // the rise reached white in its 143rd frame
    // The title music on entry, the two sounds of the press; the title music faded out and
    // held (the cross-fade ran its 167 frames), the in-game channel raised to full.
    std::vector<AudioEvent> log = audio_log();
    EXPECT_EQ(Music_Crossfade_Active, 0);
    EXPECT_EQ(Music_Cleared_Fade_Volume, 0.0f);
    EXPECT_TRUE(channel_is_paused(channel_music));
    EXPECT_NEAR(channel_volume(channel_ingame_music), 1.0f, 0.005f);
    auto played = [&log](SoundHandle s) {
        for (const AudioEvent& e : log)
            if (e.op == AudioOp::play && e.sound == s) return true;
        return false;
    };
    EXPECT_TRUE(played(sound_title_music));
    EXPECT_TRUE(played(sound_area_full));
    EXPECT_TRUE(played(sound_special_block));
}

TEST_F(TitleScreen, ExitSlidesAwayWithoutWhiteThenEndsTheProgram) {
    script.press(5, EXIT_X, EXIT_Y);
    bool white_seen = false;
    std::vector<float> galaxy_y;
    script.every = [&](int) {
        white_seen = white_seen || was_drawn("fadewhite.png");
        std::vector<DrawCall> g = drawn("titlegalaxy.png");
        galaxy_y.push_back(g.empty() ? -1 : g[0].y);
    };
    const int frames = script.run(1);
    EXPECT_EQ(frames, 6 + EXIT_FADE_FRAMES);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_FALSE(white_seen);
    EXPECT_EQ(fade_direction, 0);
    // The galaxy rises 270 px over the slide; in the last frame it stands at (400, 30).
    EXPECT_EQ(galaxy_y.front(), 300.0f);
    EXPECT_EQ(galaxy_y.back(), 30.0f);
}

TEST_F(TitleScreen, TheCloseRequestLeavesInTheFrameItIsSeen) {
    script.last = 3;
    EXPECT_EQ(script.run(0), 3);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_EQ(exit_fade, 0.0f);
}

TEST_F(TitleScreen, ContinueFollowsTheSignedInProfileAndResumesFromTheFile) {
    write_profiles_with_anna(12, 345678.0);
    Load_All_Player_Profiles();
    // The file changes behind the game's back: Continue reads it again.
    write_profiles_with_anna(14, 987000.0);
    std::vector<bool> continue_shown;
    script.every = [&](int) { continue_shown.push_back(was_drawn("button_yellow.png")); };
    script.press(5, SIGN_IN_X, SIGN_IN_Y);   // the sign-in page
    script.press(10, 420, ROW_Y[1]);         // ANNA signs in
    script.press(20, CONTINUE_X, CONTINUE_Y);
    const int frames = script.run(1);
    EXPECT_EQ(frames, 21 + EXIT_FADE_FRAMES);
    ASSERT_GE(continue_shown.size(), 12u);
    EXPECT_FALSE(continue_shown[10 - 1]);  // GUEST: nothing to continue
    EXPECT_TRUE(continue_shown[11 - 1]);   // ANNA, in the frame of the click
    EXPECT_EQ(cur_player_profile, 1);
    EXPECT_EQ(Game_Level, 14);
    EXPECT_EQ(score_Current_Level, 987000);
    EXPECT_EQ(score_Current_Level_Show, 987000);
    EXPECT_EQ(quit_whole_app, 0);
    EXPECT_EQ(fade_targ_val, 1.0f);
}

TEST_F(TitleScreen, SlidersShowTheVolumesAndADragSetsItInTheSameFrame) {
    g_volume_music = 0.25f;
    g_volume_sound = 0.75f;
    std::vector<float> music;
    script.press(5, OPTIONS_X, OPTIONS_Y);
    // Press on the music knob (at x + 50), drag it 100 px right, hold, release.
    script.chain(20, [] {
        input_mouse_move(350, 220);
        input_mouse_button(MOUSE_LEFT, true);
    });
    script.move(21, 400, 220);
    script.move(22, 450, 220);
    script.chain(30, [] { input_mouse_button(MOUSE_LEFT, false); });
    script.every = [&music](int) { music.push_back(g_volume_music); };
    script.last = 40;
    script.run(1);
    EXPECT_EQ(UI_Button_Sfx.GetValue(), 0.75f);
    ASSERT_EQ(music.size(), 40u);
    EXPECT_EQ(music[20 - 1], 0.25f);  // the knob shows the stored value
    EXPECT_EQ(music[22 - 1], 0.5f);   // frame 22 dragged to x + 100
    EXPECT_EQ(music[23 - 1], 0.75f);
    EXPECT_EQ(music[39], 0.75f);
    EXPECT_EQ(g_volume_sound, 0.75f);  // untouched
    EXPECT_FLOAT_EQ(channel_volume(channel_music), 0.75f);
}

TEST_F(TitleScreen, FullScreenSwitchesAndTheWebLinkLeavesFullScreenFirst) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(folder.path()) / "opener";
    fs::create_directories(dir);
    const fs::path log = dir / "opened.txt";
    {
        std::ofstream opener(dir / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << log.string() << ".tmp\"\n"
               << "mv \"" << log.string() << ".tmp\" \"" << log.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    setenv("PATH", (dir.string() + ":" + std::getenv("PATH")).c_str(), 1);

    std::vector<int> flag;
    script.every = [&flag](int) { flag.push_back(FULLSCREEN_FLAG); };
    script.press(5, FULL_X, FULL_Y);
    script.press(10, BUY_X, BUY_Y);
    script.last = 15;
    script.run(1);
    EXPECT_EQ(flag[5 - 1], 0);
    EXPECT_EQ(flag[6 - 1], 1);  // switched by the press in frame 6
    EXPECT_TRUE(display_is_fullscreen() == false);
    EXPECT_EQ(flag[11 - 1], 0);  // the web link went back to the window
    for (int i = 0; i < 3000 && !fs::exists(log); ++i)  // 60 s at most: a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), MAKER_WEB_ADDRESS);
}

TEST_F(TitleScreen, HighScoreCaptionOnlyWithARecordAndTheVersionText) {
    script.last = 2;
    script.run(1);
    EXPECT_FALSE(was_drawn("highscore_text.png"));
    EXPECT_TRUE(drawn("fonts/score.png").empty());

    score_high_score = 1234;
    script.run(1);
    std::vector<DrawCall> caption = drawn("highscore_text.png");
    ASSERT_EQ(caption.size(), 1u);
    EXPECT_EQ(caption[0].x, 59.0f);
    EXPECT_EQ(caption[0].y, 10.0f);
    EXPECT_EQ(caption[0].state.blend, Blend::additive);
    EXPECT_FLOAT_EQ(caption[0].state.alpha, 0.8f);
    bool version = false;
    for (const DrawCall& c : recorder_last_frame())
        if (c.kind == DrawCall::text_call && c.text == TITLE_VERSION_TEXT && c.x == 300 && c.y == 566)
            version = true;
    EXPECT_TRUE(version);
}

TEST_F(TitleScreen, EntryClearsAWhiteFadeLeftRisingByTheGame) {
    // As after "SAVE AND EXIT?" during the closing sequence's rise to white.
    Fade_Start_Fade_To_White();
    for (int i = 0; i < 100; ++i) Fade_Update();
    ASSERT_GT(fade_cur_val, 0.5f);
    present_frame();
    bool white_seen = false;
    script.every = [&white_seen](int) { white_seen = white_seen || was_drawn("fadewhite.png"); };
    script.last = 60;
    script.run(1);
    EXPECT_FALSE(white_seen);
    EXPECT_EQ(fade_targ_val, 0.0f);
}

TEST_F(TitleScreen, OnceTheExitFadeRunsPagesListAndTypingDoNothing) {
    write_profiles_with_anna(12, 345678.0);
    Load_All_Player_Profiles();
    script.press(5, SIGN_IN_X, SIGN_IN_Y);
    script.press(10, 420, ROW_Y[1]);  // ANNA signs in and edits her name
    script.press(20, CONTINUE_X, CONTINUE_Y);
    script.press(30, 420, ROW_Y[2]);  // another profile, during the fade
    script.chain(40, [] { input_typed_char('Z'); });
    script.press(50, OPTIONS_X, OPTIONS_Y);
    std::vector<bool> list;
    script.every = [&list](int) { list.push_back(list_drawn()); };
    script.run(1);
    EXPECT_EQ(cur_player_profile, 1);
    EXPECT_EQ(edit_name_id, 1);
    EXPECT_EQ(player_name_string[1], u"ANNA");
    EXPECT_EQ(title_page, 2);
    EXPECT_TRUE(list.back());  // the list stays on the screen
    EXPECT_EQ(Game_Level, 12);
    EXPECT_EQ(score_Current_Level, 345678);
}

TEST_F(TitleScreen, APressOnAListRowSignsInAndTypingEditsTheName) {
    script.press(5, SIGN_IN_X, SIGN_IN_Y);
    script.press(10, 100, ROW_Y[3]);  // the mouse x does not matter
    script.chain(12, [] {
        input_typed_char('A');
        input_typed_char('B');
    });
    script.last = 20;
    script.run(1);
    EXPECT_EQ(cur_player_profile, 3);
    EXPECT_EQ(player_name_edit_active, 1);
    EXPECT_EQ(player_name_string[3], u"EMPTY 3AB");
    EXPECT_EQ(g_news_flash_string, "SIGNED IN AS EMPTY 3");
}

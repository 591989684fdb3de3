// The whole program on the test backends: the start-up, then the outer loop driven frame
// by frame like a player: the title's Start, level 1 played through to its results, Exit
// and Yes back to the title, Continue from the saved game, on into level 2, back again and
// Continue once more; then the closing sequence reached from the last planet map, and the
// window's close request on the title, in a level and in the closing sequence; and the
// in-game track playing from the first game frame after Start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "arena/score.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "flow/end_sequence.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/planet_map.h"
#include "flow/scripted_player.h"
#include "flow/title_screen.h"
#include "flow/white_fade.h"
#include "flow/whole_program.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"
#include "startup/splash_images.h"
#include "startup/startup_sequence.h"
#include "startup/title_images.h"

TEST(WholeRun, TitleLevelOneResultsExitYesAndContinueFromTheSavedGames) {
    run_whole_startup();
    ASSERT_NE(titleGalaxyImage, nullptr);

    // What the run went through, in order.
    std::vector<std::string> screens;  // "title" or "game L" at each screen's first frame
    bool was_title = false, was_game = false;
    int title_frames = 0, game_frames = 0, titles = 0, games = 0;
    bool captions_on_first = false, captions_later = false;
    bool continue_shown[4] = {};
    int64_t level2_score = -1;
    int64_t score_after_continue[4] = {-1, -1, -1, -1};
    int32_t level_after_continue[4] = {};
    int results_seen = 0;
    bool exit_pending = false;
    int exited_game = 0;  // the game whose Exit was pressed last
    int quit_at = 0, last_frame = 0, frame = 0;
    ScriptedPlayer player;
    Click click;

    set_frame_hook([&] {
        ++frame;
        last_frame = frame;
        if (frame > 40000) {  // a run that lost its way ends here
            input_quit_request();
            return;
        }
        const bool title = title_frame();
        const bool game = !title && game_frame();
        if (title && !was_title) {
            ++titles;
            title_frames = 0;
            screens.push_back("title");
        }
        if (game && !was_game) {
            ++games;
            game_frames = 0;
            screens.push_back("game " + std::to_string(Game_Level));
            score_after_continue[games - 1] = score_Current_Level;
            level_after_continue[games - 1] = Game_Level;
        }
        was_title = title;
        was_game = game;
        if (click.busy()) {
            click.frame();
            return;
        }
        if (title) {
            ++title_frames;
            const bool caption = !recorder_find("gfx/title/itwas_r.png").empty();
            if (titles == 1) captions_on_first = captions_on_first || caption;
            if (titles > 1) captions_later = captions_later || caption;
            if (title_frames == 9) continue_shown[titles - 1] = !recorder_find("button_yellow.png").empty();
            if (title_frames == 10) {
                if (titles == 1)
                    click.start(START_X, START_Y);
                else
                    click.start(CONTINUE_X, CONTINUE_Y);
                click.frame();
            }
            return;
        }
        if (!game) return;
        ++game_frames;
        if (games == 3 && game_frames == 5) {
            // The second Continue: level 2 as its start saved it. Close the window here.
            input_quit_request();
            quit_at = frame;
            return;
        }
        if (Game_Level == 2 && games == 2 && game_frames > 60 && exited_game != games) {
            exited_game = games;
            if (level2_score < 0) level2_score = score_Current_Level;
            exit_pending = true;
            click.start(EXIT_X, EXIT_Y);
            click.frame();
            return;
        }
        if (Game_State == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen > 50 && games == 1 &&
            exited_game != games) {
            exited_game = games;
            ++results_seen;
            exit_pending = true;  // level 1's results: Exit, then Yes
            click.start(EXIT_X, EXIT_Y);
            click.frame();
            return;
        }
        if (exit_pending && InGame_Menu_Active == 1) {
            exit_pending = false;
            click.start(YES_X, YES_Y);
            click.frame();
            return;
        }
        if (exit_pending) {
            set_mouse(600, 470, false);
            return;
        }
        if (Game_State == GAME_STATE_RESULTS && games == 2) ++results_seen;
        player.on_frame();  // plays, and on the second game clicks the results away
    });
    run_outer_loop();
    set_frame_hook(nullptr);

    // Each screen as it began: the second game went on from level 1 into level 2.
    const std::vector<std::string> want = {"title", "game 1", "title", "game 1", "title", "game 2"};
    EXPECT_EQ(screens, want);
    EXPECT_TRUE(captions_on_first);
    EXPECT_FALSE(captions_later);
    // Continue is offered once a level start has saved the profile, never before.
    EXPECT_FALSE(continue_shown[0]);
    EXPECT_TRUE(continue_shown[1]);
    EXPECT_TRUE(continue_shown[2]);
    EXPECT_EQ(level_after_continue[1], 1);
    EXPECT_EQ(score_after_continue[1], 0);
    // The second Continue resumes level 2 with the score its start saved.
    EXPECT_EQ(level_after_continue[2], 2);
    EXPECT_GT(level2_score, 0);
    EXPECT_EQ(score_after_continue[2], level2_score);
    EXPECT_EQ(saved_continue_level(0), 2);
    EXPECT_GT(results_seen, 0);
    // The close request ends the program in the frame it is seen.
    EXPECT_EQ(last_frame, quit_at);
    EXPECT_EQ(quit_whole_app, 1);
}

// Level 55's results, its planet map and the click on it: counting the click's frame as
// frame 0, the game screen stays under the rising white to frame 142 and the closing
// scene is first drawn in frame 143. The close request in the scene ends the game loop
// in its frame, and with it the program.
TEST(WholeRun, ClosingSequenceDrawn143FramesAfterTheLastMapClickAndClosed) {
    start_game_world();
    set_auto_center_handles(true);
    titleEarthImage = load_image("incbin::gfxrainbow/titleearth.png", IMAGE_DEFAULT);
    load_title_screen_images();
    load_title_caption_images();
    score_Current_Level = score_Current_Level_Show = 7654321;
    score_high_score = 1;
    int map_at = 0, click_at = 0, scene_at = 0, quit_at = 0, last = 0;
    bool game_screen_under_white = true, scene_drawn = false;
    Click click;
    run_game(55, [&](int frame) {
        last = frame;
        if (frame == 2) Game_Mode_Start_Level_Clear();  // as the state-5 hold ends it
        if (click.busy()) {
            click.frame();
        } else {
            set_mouse(600, 470, false);
            if (Game_State == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen == 110) {
                click.start(600, 470);
                click.frame();
            }
            if (Game_State == GAME_STATE_PLANET_MAP && map_at == 0) map_at = frame;
            if (Game_State == GAME_STATE_PLANET_MAP && frame == map_at + 30) {
                click.start(600, 470);
                click.frame();
            }
        }
        if (Game_State == GAME_STATE_CLOSING && click_at == 0) click_at = frame;
        // The scene's first drawn frame: its clear, then the galaxy over it.
        if (g_end_screen_earth_timer == 1 && scene_at == 0) {
            scene_at = frame;
            const std::vector<DrawCall>& calls = recorder_last_frame();
            int clear = -1, galaxy = -1;
            for (size_t i = 0; i < calls.size(); ++i) {
                if (calls[i].kind == DrawCall::clear_call && clear < 0) clear = static_cast<int>(i);
                if (calls[i].path.find("titlegalaxy") != std::string::npos && galaxy < 0)
                    galaxy = static_cast<int>(i);
            }
            scene_drawn = clear >= 0 && galaxy == clear + 1;
        }
        if (click_at > 0 && scene_at == 0 && !game_frame()) game_screen_under_white = false;
        if (scene_at > 0 && frame == scene_at + 20) {
            input_quit_request();
            quit_at = frame;
        }
    }, 2000);
    ASSERT_GT(click_at, 0);
    EXPECT_EQ(scene_at - click_at, 143);
    EXPECT_TRUE(game_screen_under_white);
    EXPECT_TRUE(scene_drawn);
    EXPECT_EQ(g_end_screen_player_name, "GUEST");
    EXPECT_EQ(g_end_screen_player_score, score_Current_Level);
    EXPECT_EQ(g_end_screen_player_isnewhigh, 1);
    EXPECT_EQ(g_end_screen_earth_timer, 21);
    EXPECT_EQ(last, quit_at);
    EXPECT_EQ(quit_whole_app, 1);
}

// The outer loop starts the in-game track between the title and the game: nothing plays on
// its channel while the title runs, and the first game frame after Start has the track
// playing there from its first frame, at the music volume.
TEST(WholeRun, TheFirstGameFrameAfterStartHasTheInGameTrackPlaying) {
    run_whole_startup();
    ASSERT_NE(sound_ingame_music, nullptr);
    ASSERT_NE(channel_ingame_music, 0);
    SoundHandle on_title = sound_ingame_music;  // the channel's sound on the last title frame
    bool in_game = false;
    SoundHandle first_sound = nullptr;
    bool first_paused = true;
    int64_t first_position = -1;
    float first_volume = -1.0f;
    int title_frames = 0, frame = 0;
    Click click;
    set_frame_hook([&] {
        if (++frame > 5000) {  // a run that lost its way ends here
            input_quit_request();
            return;
        }
        if (title_frame()) {
            on_title = channel_sound(channel_ingame_music);
            if (click.busy()) {
                click.frame();
            } else if (++title_frames == 10) {
                click.start(START_X, START_Y);
                click.frame();
            }
            return;
        }
        if (!game_frame() || in_game) return;
        in_game = true;
        first_sound = channel_sound(channel_ingame_music);
        first_paused = channel_is_paused(channel_ingame_music);
        first_position = channel_position(channel_ingame_music);
        first_volume = channel_volume(channel_ingame_music);
        input_quit_request();
    });
    run_outer_loop();
    set_frame_hook(nullptr);
    ASSERT_TRUE(in_game) << "Start did not lead into the game";
    EXPECT_EQ(on_title, nullptr);
    EXPECT_EQ(first_sound, sound_ingame_music);
    EXPECT_FALSE(first_paused);
    EXPECT_EQ(first_position, 0);
    EXPECT_FLOAT_EQ(first_volume, g_volume_music);
}

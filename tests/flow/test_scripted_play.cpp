// Whole levels played through the real game loop after the whole start-up, with strokes
// a scripted player finds on the board and paints with the mouse: level 1 from its start
// through its goal and results into level 2, then level 5 into its planet map and on to
// level 6. Once on the recorder after the whole start-up, once on the OpenGL backend
// (under Xvfb), which also writes pictures of the game in play for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "arena/progress_meter.h"
#include "arena/score.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/level_backgrounds.h"
#include "flow/level_start.h"
#include "flow/scripted_player.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/display.h"
#include "platform/video/image.h"
#include "platform/files/stream.h"
#include "profiles/player_profiles.h"
#include "support/gl_screen.h"

namespace {
// What one played level showed, frame by frame.
struct LevelRun {
    int frames = 0;
    int goal_at = 0;        // first state-5 frame
    int results_at = 0;     // first state-3 frame
    int map_at = 0;         // first state-7 frame
    int next_level_at = 0;  // the frame the next level started in
    bool meter_full_at_goal = false;
    bool meter_sound_at_goal = false;
    bool results_texts = false;  // "level score" on the results screen
    bool map_drawn = false;      // a planet on the map
    int64_t score_at_goal = 0;
    int strokes = 0;
};

// Plays level from its start until the level after it has started. shot(frame, run) is
// called after every frame (screenshots).
LevelRun play_level(int level, int map_wait = 1,
                    const std::function<void(int, const LevelRun&)>& shot = {}) {
    LevelRun r;
    ScriptedPlayer player;
    player.map_frames_before_click = map_wait;
    r.frames = run_game(level, [&](int frame) {
        const std::vector<DrawCall>& calls = recorder_last_frame();
        if (Game_State == GAME_STATE_LEVEL_GOAL && r.goal_at == 0) {
            r.goal_at = frame;
            r.meter_full_at_goal = progressBar_Real_Value == PROGRESS_FULL;
            r.meter_sound_at_goal = channel_sound(channel_ingame_1) == sound_meter_full && sound_meter_full;
            r.score_at_goal = score_Current_Level;
        }
        if (Game_State == GAME_STATE_RESULTS && r.results_at == 0) r.results_at = frame;
        if (Game_State == GAME_STATE_RESULTS && frame_has_text(calls, "level score")) r.results_texts = true;
        if (Game_State == GAME_STATE_PLANET_MAP && r.map_at == 0) r.map_at = frame;
        if (Game_State == GAME_STATE_PLANET_MAP && first_draw_of(calls, "gfx/meter/meterearth.png") >= 0)
            r.map_drawn = true;
        if (shot) shot(frame, r);
        if (Game_Level == level + 1 && Game_State == GAME_STATE_PLAYING) {
            r.next_level_at = frame;
            Quit_Main_Game = 1;
            return;
        }
        player.on_frame();
    }, 12000);
    r.strokes = player.strokes_painted;
    std::printf("level %d: %d strokes, goal in frame %d, results %d, map %d, next level %d\n",
                level, r.strokes, r.goal_at, r.results_at, r.map_at, r.next_level_at);
    return r;
}

// recorded: the run was on the recorder, so what was drawn can be checked.
void check_level_one_into_two(const LevelRun& r, bool recorded) {
    EXPECT_GT(r.strokes, 3);
    ASSERT_GT(r.goal_at, 0) << "the level goal was never reached in " << r.frames << " frames";
    EXPECT_TRUE(r.meter_full_at_goal);
    EXPECT_GT(r.score_at_goal, 0);
    EXPECT_GE(r.results_at - r.goal_at + 1, 261);
    if (recorded) {
        EXPECT_TRUE(r.results_texts);
        EXPECT_TRUE(r.meter_sound_at_goal);  // the sounds are loaded by the whole start-up
    }
    EXPECT_EQ(r.map_at, 0);  // level 1 is no dimension's last
    ASSERT_GT(r.next_level_at, r.results_at + 100);
    EXPECT_EQ(Game_Level, 2);
    // The results stored the level's score for the map; the level start stored level 2.
    EXPECT_GT(player_name_score[cur_player_profile][1], 0.0);
    EXPECT_EQ(player_name_cur_level[cur_player_profile], 2);
    EXPECT_EQ(player_name_cur_score[cur_player_profile], static_cast<double>(score_Current_Level));
    EXPECT_GT(score_Current_Level, r.score_at_goal);  // the bonus joined at the next level
}

void check_level_five_into_its_map(const LevelRun& r, bool recorded) {
    ASSERT_GT(r.goal_at, 0) << "the level goal was never reached in " << r.frames << " frames";
    EXPECT_TRUE(r.meter_full_at_goal);
    ASSERT_GT(r.map_at, r.results_at + 100);
    if (recorded) {
        EXPECT_TRUE(r.map_drawn);
    }
    ASSERT_GT(r.next_level_at, r.map_at);
    EXPECT_EQ(Game_Level, 6);
    EXPECT_GT(player_name_score[cur_player_profile][5], 0.0);
}

// A pixel of an embedded picture as 0xRRGGBB, decoded afresh.
uint32_t picture_pixel(const std::string& name, int x, int y) {
    auto in = open_stream("incbin::" + name, StreamMode::read);
    if (!in) return 0xffffffff;
    std::vector<unsigned char> bytes(static_cast<size_t>(in->size()));
    in->read(bytes.data(), static_cast<int>(bytes.size()));
    int w = 0, h = 0;
    bool alpha = false;
    PixelBytes rgba;
    if (!decode_png(bytes.data(), bytes.size(), w, h, rgba, alpha) || x >= w || y >= h) return 0xffffffff;
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

void save_shot(const std::string& name) { EXPECT_TRUE(save_screenshot(take_screenshot(), name)); }
}  // namespace

TEST(ScriptedPlay, LevelOneIntoLevelTwoThenLevelFiveIntoItsMapOnTheRecorder) {
    run_whole_startup();
    Reset_Whole_Game();  // what the title's Start does
    const LevelRun one = play_level(1);
    {
        SCOPED_TRACE("level 1");
        check_level_one_into_two(one, true);
    }
    const LevelRun five = play_level(5);
    SCOPED_TRACE("level 5");
    check_level_five_into_its_map(five, true);
}

// On OpenGL the game screen's tables and pictures are loaded without the splash fades, to
// keep the frames few: each costs the software renderer of the test display some time.
TEST(ScriptedPlay, LevelOneIntoLevelTwoThenLevelFiveIntoItsMapOnOpenGL) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    ASSERT_TRUE(start_gl_game_world()) << display_last_error();
    Reset_Whole_Game();
    bool board_seen = false;
    const LevelRun one = play_level(1, 1, [&](int frame, const LevelRun& r) {
        if (frame == 40) {
            save_shot("play_level1.png");
            // The level's background, drawn solid under everything: at the left edge the
            // screen shows the picture's own pixel.
            const Screenshot s = take_screenshot();
            board_seen = s.rgb(5, 300) == picture_pixel("gfx/bg/bg1.png", 5, 300);
        }
        if (r.results_at > 0 && frame == r.results_at + 100) save_shot("play_level1_results.png");
    });
    EXPECT_TRUE(board_seen);
    {
        SCOPED_TRACE("level 1");
        check_level_one_into_two(one, false);
    }
    const LevelRun five = play_level(5);
    SCOPED_TRACE("level 5");
    check_level_five_into_its_map(five, false);
}

// The game loop on the recorder: the drawing order of a frame, the closing sequence's
// hand-over, the exit question, the results and map clicks, the map the results open, and
// the quit request.
#include <gtest/gtest.h>

#include <vector>

#include "arena/move_rules.h"
#include "arena/score.h"
#include "audio/audio.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/end_sequence.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/hand_cursor.h"
#include "flow/results.h"
#include "flow/scripted_player.h"
#include "flow/ui_widgets.h"
#include "flow/no_more_moves.h"
#include "platform/video/display.h"
#include "startup/startup_globals.h"
#include "flow/white_fade.h"
#include "platform/input/input.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"

namespace {
// The calls of frame n of a game at level.
std::vector<DrawCall> frame_of_game(int level, int n, const std::function<void(int)>& before = {}) {
    std::vector<DrawCall> calls;
    run_game(level, [&](int frame) {
        if (before) before(frame);
        set_mouse(600, 470, false);
        if (frame == n) {
            calls = recorder_last_frame();
            Quit_Main_Game = 1;
        }
    });
    return calls;
}

// Presses and releases over (x, y): the frames from the given one on.
void click_at(int frame, int at, int x, int y) {
    if (frame == at) set_mouse(x, y, false);
    if (frame == at + 1) set_mouse(x, y, true);
    if (frame == at + 2) set_mouse(x, y, false);
}

int64_t high_score_in_file() {
    Bytes b = read_file(HIGH_SCORE_FILE_NAME);
    if (b.size() != 8) return -1;
    int64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | b[i];
    return v;
}
}  // namespace

TEST(GameLoop, AFrameDrawsTheBackgroundFirstAndTheHandLast) {
    start_game_world();
    std::vector<DrawCall> calls = frame_of_game(2, 3);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().kind, DrawCall::image_call);
    EXPECT_EQ(calls.front().path, "incbin::gfx/bg/bg2.png");
    EXPECT_EQ(calls.front().state.blend, Blend::solid);
    EXPECT_EQ(calls.front().x, 400);
    EXPECT_EQ(calls.front().y, 300);
    EXPECT_NE(calls.back().path.find("gfx/mousehand.png"), std::string::npos) << calls.back().path;

    // In between, in the loop's order: the frame picture, the board, the score, the
    // meter; the white fade is clear and not drawn.
    const int frame_pic = first_draw_of(calls, "gfx/arena_frame_1.png");
    const int board = first_draw_of(calls, "Idle.png");
    const int score = first_draw_of(calls, "gfx/fonts/score.png");
    const int meter = first_draw_of(calls, "gfx/meter/meter.png");
    EXPECT_GT(frame_pic, 0);
    EXPECT_GT(board, frame_pic);
    EXPECT_GT(score, board);
    EXPECT_GT(meter, score);
    EXPECT_LT(meter, static_cast<int>(calls.size()) - 1);
    EXPECT_EQ(first_draw_of(calls, "gfx/fade/fadewhite.png"), -1);
}

TEST(GameLoop, TheWhiteAndTheExitQuestionLieOverTheBoardAndUnderTheHand) {
    start_game_world();
    // The white as the title screen leaves it, and the question opened.
    fade_targ_val = fade_cur_val = 1.0f;
    std::vector<DrawCall> calls = frame_of_game(3, 2, [](int frame) {
        if (frame == 1) InGame_Menu_Active = 1;
    });
    const int board = last_draw_of(calls, "Idle.png");
    const int white = first_draw_of(calls, "gfx/fade/fadewhite.png");
    const int hand = last_draw_of(calls, "gfx/mousehand.png");
    ASSERT_GT(white, board);
    EXPECT_EQ(hand, static_cast<int>(calls.size()) - 1);
    // The level start turned the fade back: two steps down from full by now.
    EXPECT_FLOAT_EQ(fade_targ_val, 1.0f - 0.013f - 0.013f);
    bool question = false;
    for (const DrawnText& t : frame_texts(calls)) {
        if (t.text != "save and exit?") continue;
        question = true;
        EXPECT_FLOAT_EQ(t.x, 420.0f - 7 * 27.0f);
        EXPECT_EQ(t.y, 200);
    }
    EXPECT_TRUE(question);
    int text_at = -1;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].img == FontImg2) text_at = static_cast<int>(i);
    EXPECT_GT(text_at, white);
    EXPECT_LT(text_at, hand);
    // The question's buttons, then the Exit button, between the white and the hand.
    const int yes = first_draw_of(calls, "gfx/buttons/button_yes.png");
    const int no = first_draw_of(calls, "gfx/buttons/button_no.png");
    const int exit = first_draw_of(calls, "gfx/buttons/button_exit.png");
    EXPECT_GT(yes, text_at);
    EXPECT_GT(no, yes);
    EXPECT_GT(exit, no);
    EXPECT_LT(exit, hand);
}

TEST(GameLoop, EveryFrameStepsTheTimedVoiceAndTakesTheFullScreenKeyInEveryState) {
    start_game_world();
    // Level 1's voice line is due 90 frames after the level start: the first step of each
    // frame counts it down.
    std::vector<int> timer;
    run_game(1, [&](int frame) {
        set_mouse(600, 470, false);
        timer.push_back(sound_timed_event_timer);
        if (frame == 95) Quit_Main_Game = 1;
    });
    EXPECT_EQ(timer[0], 89);
    EXPECT_EQ(timer[88], 1);
    EXPECT_EQ(timer[89], 0);

    struct Case {
        const char* name;
        std::function<void()> enter;
    } cases[] = {
        {"playing, question open", [] { InGame_Menu_Active = 1; }},
        {"results", [] { Game_Mode_Start_Level_Clear(); }},
        {"no more moves", [] { Init_No_More_Moves(); }},
        {"closing sequence", [] { Init_End_Screen("GUEST", 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InGame_Menu_Active = 0;
        FULLSCREEN_FLAG = 0;
        run_game(2, [&](int frame) {
            set_mouse(600, 470, false);
            if (frame == 2) c.enter();
            if (frame == 5) input_key(KEY_W, true);
            if (frame == 6) input_key(KEY_W, false);
            if (frame == 8) Quit_Main_Game = 1;
        });
        EXPECT_EQ(FULLSCREEN_FLAG, 1);
        EXPECT_TRUE(display_is_fullscreen());
        open_display(800, 600, 0, 60, 0);
    }
}

TEST(GameLoop, TheClosingSceneTakesTheScreenTheFrameAfterTheWhiteIsFull) {
    start_game_world();
    std::vector<int> draw_state;
    std::vector<bool> background;
    int full_at = 0;
    run_game(55, [&](int frame) {
        set_mouse(600, 470, false);
        draw_state.push_back(Game_Draw_State);
        background.push_back(first_draw_of(recorder_last_frame(), "gfx/bg/bg55.png") == 0);
        if (frame == 5) {
            Init_End_Screen("GUEST", 0, 0);
            Fade_Start_Fade_To_White();
        }
        if (full_at == 0 && fade_targ_val == 1.0f) full_at = frame;
        if (frame == 160) Quit_Main_Game = 1;
    });
    ASSERT_EQ(Game_State, GAME_STATE_CLOSING);
    // The 143rd fade step (frame 148) makes the target full; the next frame hands over.
    EXPECT_EQ(full_at, 148);
    EXPECT_EQ(draw_state[147], 1);
    EXPECT_EQ(draw_state[148], 2);
    EXPECT_EQ(g_end_screen_draw, 1);
    EXPECT_TRUE(background[147]);
    EXPECT_FALSE(background[149]);  // neither the background nor the board any more
    EXPECT_EQ(fade_direction, 2);    // the white goes back once the closing scene took over
    EXPECT_LT(fade_targ_val, 1.0f);
}

TEST(GameLoop, ExitQuestionNoClosesItAndYesSavesTheRecordAndLeaves) {
    start_game_world();
    std::vector<int> open;
    int painted_while_open = 0;
    int last_frame = 0;
    run_game(2, [&](int frame) {
        set_mouse(600, 470, false);
        open.push_back(InGame_Menu_Active);
        if (InGame_Menu_Active == 1 && arenaPaintModeOn == 1) ++painted_while_open;
        click_at(frame, 10, 37, 562);  // Exit: the question opens on the release (frame 13)
        if (frame >= 20 && frame <= 24) set_mouse(cell_screen_x(6), cell_screen_y(8), frame < 24);
        click_at(frame, 30, 450, 300);  // No (frame 33)
        click_at(frame, 40, 37, 562);   // Exit again (frame 43)
        if (frame == 45) {
            score_high_score = 4242;           // a record the level start did not save
            player_name_cur_level[0] = 33;     // and a profile change Yes must not save
        }
        click_at(frame, 50, 350, 300);  // Yes (frame 53)
        last_frame = frame;
    });
    EXPECT_EQ(open[11], 0);
    EXPECT_EQ(open[12], 1);
    EXPECT_EQ(open[31], 1);
    EXPECT_EQ(open[32], 0);
    EXPECT_EQ(open[42], 1);
    EXPECT_EQ(painted_while_open, 0);  // the rules rest while the question is open
    EXPECT_EQ(last_frame, 53);         // Yes ends the loop after its frame
    EXPECT_EQ(InGame_Menu_Active, 0);
    EXPECT_EQ(Quit_Main_Game, 1);
    EXPECT_EQ(quit_whole_app, 0);
    EXPECT_EQ(Music_Crossfade_Active, 1);  // the in-game music fades out
    EXPECT_EQ(high_score_in_file(), 4242);
    player_name_cur_level[0] = 0;
    Load_All_Player_Profiles();
    EXPECT_EQ(player_name_cur_level[0], 2);  // as the level start saved it
}

TEST(GameLoop, TheQuitRequestEndsTheGameAfterItsFrame) {
    start_game_world();
    int frames = run_game(1, [](int frame) {
        if (frame == 7) input_quit_request();
    });
    EXPECT_EQ(frames, 7);
    EXPECT_EQ(Quit_Main_Game, 1);
    EXPECT_EQ(quit_whole_app, 1);
}

// Once the results have run more than 100 frames any click leaves the results or the map,
// one on Exit or on the question's Yes or No too: the handlers read it before the buttons.
// A level start flushes the button, so that click then opens or answers nothing and the
// question stays as it was; opening the map flushes nothing, so there the button still
// does its own work on the release.
TEST(GameLoop, ResultsAndMapClicksLeaveAlsoOnExitYesAndNo) {
    struct Case {
        const char* name;
        int level;          // 4: results then level 5; 5: results then the map
        bool on_map;        // the click is made on the map, not the results
        bool open_question; // the question is open when the click comes
        int counter;        // the results counter when the click begins
        int x, y;           // where the click is
        int state_after;    // Game_State after the click
        int level_after;
        int question_after;
        bool left;          // the game loop ended
    } cases[] = {
        {"results, elsewhere", 4, false, false, 105, 600, 470, GAME_STATE_PLAYING, 5, 0, false},
        {"results, on Exit", 4, false, false, 105, 37, 562, GAME_STATE_PLAYING, 5, 0, false},
        {"results, No", 4, false, true, 105, 450, 300, GAME_STATE_PLAYING, 5, 1, false},
        {"results, Yes", 4, false, true, 105, 350, 300, GAME_STATE_PLAYING, 5, 1, false},
        {"results at 50 frames, on Exit", 4, false, false, 50, 37, 562, GAME_STATE_RESULTS, 4, 1, false},
        {"results at 50 frames, Yes", 4, false, true, 50, 350, 300, GAME_STATE_RESULTS, 4, 0, true},
        {"map, elsewhere", 5, true, false, 105, 600, 470, GAME_STATE_PLAYING, 6, 0, false},
        {"map, on Exit", 5, true, false, 105, 37, 562, GAME_STATE_PLAYING, 6, 0, false},
        {"map, No", 5, true, true, 105, 450, 300, GAME_STATE_PLAYING, 6, 1, false},
        {"map, Yes", 5, true, true, 105, 350, 300, GAME_STATE_PLAYING, 6, 1, false},
        {"results to map, elsewhere", 5, false, false, 105, 600, 470, GAME_STATE_PLANET_MAP, 5, 0, false},
        {"results to map, on Exit", 5, false, false, 105, 37, 562, GAME_STATE_PLANET_MAP, 5, 1, false},
        {"results to map, No", 5, false, true, 105, 450, 300, GAME_STATE_PLANET_MAP, 5, 0, false},
        {"results to map, Yes", 5, false, true, 105, 350, 300, GAME_STATE_PLANET_MAP, 5, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start_game_world();
        InGame_Menu_Active = 0;  // a level start leaves the question as it was
        int results_at = 0, click = 0, last = 0;
        run_game(c.level, [&](int frame) {
            set_mouse(600, 470, false);
            last = frame;
            if (frame == 2) Game_Mode_Start_Level_Clear();  // as the state-5 hold ends it
            if (Game_State == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen == c.counter && results_at == 0)
                results_at = frame;
            if (results_at == 0) return;
            int at = results_at + 2;
            if (c.on_map) {
                click_at(frame, results_at, 600, 470);  // the results click opens the map
                at += 10;
            }
            if (c.open_question && frame == at - 1) InGame_Menu_Active = 1;
            if (frame >= at && frame <= at + 2) {
                click_at(frame, at, c.x, c.y);
                click = frame;
            }
            if (frame == at + 8) Quit_Main_Game = 1;
        });
        EXPECT_EQ(Game_State, c.state_after);
        EXPECT_EQ(Game_Level, c.level_after);
        EXPECT_EQ(InGame_Menu_Active, c.question_after);
        EXPECT_EQ(last < click + 6, c.left);
    }
}

// The results of a dimension's last level open the planet map on the dimension's five
// levels: each planet shows its level's number and the score the current profile keeps
// for it, the last one as its results stored it.
TEST(GameLoop, TheMapAfterTheResultsShowsTheDimensionsScoresAsTheProfileKeepsThem) {
    start_game_world();
    for (int level : {5, 10, 55}) {
        SCOPED_TRACE(level);
        InGame_Menu_Active = 0;
        cur_player_profile = 2;
        for (int l = 0; l <= 56; ++l) {
            player_name_score[2][l] = 1000.0 * l + 7;
            player_name_score[3][l] = 555;  // another profile's
        }
        std::vector<DrawnText> texts;
        int map_frames = 0;
        run_game(level, [&](int frame) {
            set_mouse(600, 470, false);
            if (frame == 1) score_One_Level_Only = 4321;  // the level's points; no bonus
            if (frame == 2) Game_Mode_Start_Level_Clear();
            if (Game_State == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen == 110) set_mouse(600, 470, true);
            if (Game_State == GAME_STATE_PLANET_MAP && ++map_frames == 400) {  // every planet has faded in
                texts = frame_texts(recorder_last_frame());
                Quit_Main_Game = 1;
            }
        });
        ASSERT_EQ(map_frames, 400);
        std::vector<std::string> want;
        for (int l = level - 4; l <= level; ++l) {
            want.push_back(std::to_string(l));
            want.push_back(Font_Convert_Int_To_String_ScoreFormat(l == level ? 4321 : 1000 * l + 7));
        }
        std::vector<std::string> shown;
        for (const DrawnText& t : texts) shown.push_back(t.text);
        EXPECT_EQ(shown, want);
    }
}

// After the last level's map the bonus of level 55 joins the run's score first; then the
// record test, its save, the profile and the closing sequence all see the whole score.
TEST(GameLoop, TheLastMapClickCountsLevel55sBonusThenTestsTheRecordAndSaves) {
    struct Case {
        int64_t record;
        bool new_record;
    } cases[] = {{1500, true}, {1800, true}, {1801, false}};
    start_game_world();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        InGame_Menu_Active = 0;
        int map_at = 0, closing_at = 0;
        run_game(55, [&](int frame) {
            set_mouse(600, 470, false);
            if (frame == 1) {
                score_Current_Level = 1000;
                score_high_score = c.record;
                Results_Handle_Largest_Score(50);  // bonus 50 + 3 x 50 + 200 + 2 x 200 = 800
                Results_Handle_Largest_Area(3);
                Results_Handle_Total_Blocks_Exploded_Add(2);
                Results_Handle_Longest_Combo(2);
                Game_Mode_Start_Level_Clear();
            }
            if (Game_State == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen == 110) set_mouse(600, 470, true);
            if (Game_State == GAME_STATE_PLANET_MAP && map_at == 0) {
                map_at = frame;
                std::remove(HIGH_SCORE_FILE_NAME);
                std::remove(PROFILES_FILE_NAME);
            }
            if (map_at > 0 && frame == map_at + 5) set_mouse(600, 470, true);
            if (Game_State == GAME_STATE_CLOSING && closing_at == 0) closing_at = frame;
            if (closing_at > 0) Quit_Main_Game = 1;
        });
        ASSERT_GT(closing_at, 0);
        EXPECT_EQ(Game_Level, 55);  // no level 56
        EXPECT_EQ(score_Current_Level, 1800);
        EXPECT_EQ(score_high_score, c.new_record ? 1800 : c.record);
        EXPECT_EQ(high_score_in_file(), c.new_record ? 1800 : -1);  // written only for a record
        player_name_cur_level[cur_player_profile] = 0;
        player_name_cur_score[cur_player_profile] = 0;
        Load_All_Player_Profiles();
        EXPECT_EQ(player_name_cur_level[cur_player_profile], 55);
        EXPECT_EQ(player_name_cur_score[cur_player_profile], 1800.0);
        EXPECT_EQ(player_name_score[cur_player_profile][55], 800.0);  // the level's own: bonus only
    }
}

// The whole game on the test backends, played as a player plays it, each program run a
// forked child sharing one working folder (so every module starts fresh, as in a new
// process of the game), on the recorder and the virtual clock.
//
// Run one: the start-up, the title's Start, all 55 levels played to their goals with
// strokes found on the board, every results tally and planet map clicked through once it
// takes clicks, and the closing sequence with the player's name and final score.
// Run two: level 2 played until no move is left, "TRY AGAIN?" answered Yes, the level
// played again into level 3, Exit and "SAVE AND EXIT?" Yes back to the title; then the
// program started again and the saved game continued through Continue.
// Leaving from level 5's results and map: Exit and Yes clicked there, each click leaving
// the screen it is on, then Continue on the title.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "arena/arena_board.h"
#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena/tasks.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "flow/end_sequence.h"
#include "flow/game_states.h"
#include "flow/game_world.h"
#include "flow/no_more_moves.h"
#include "flow/planet_map.h"
#include "flow/results.h"
#include "flow/scripted_player.h"
#include "flow/ui_widgets.h"
#include "flow/whole_program.h"
#include "platform/system/chance.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "profiles/high_score.h"
#include "profiles/player_profiles.h"
#include "profiles/temp_folder.h"
#include "startup/startup_sequence.h"

namespace {
// Frames a level may take to its goal, its tries again after no move was left included
// (a few levels start from nearly empty layouts, where the refills decide).
constexpr int LEVEL_FRAME_BUDGET = 400000;
constexpr int FAIL_FRAME_BUDGET = 20000;   // frames the lost level may take to run out of moves
constexpr int MAP_FRAMES_BEFORE_CLICK = 240;  // every planet of the map has faded in by then
constexpr int CLOSING_TEXTS_AFTER = 2100;     // drawn closing frames before the three lines

// What a player sees of the level in play, for a failure message.
std::string level_picture(int frames) {
    return "level " + std::to_string(Game_Level) + " after " + std::to_string(frames) +
           " frames: state " + std::to_string(Game_State) + ", meter " +
           std::to_string(progressBar_Real_Value) + "/" + std::to_string(PROGRESS_FULL) +
           ", task " + std::to_string(Task_HowManyBlocksNeeded[0]) + " of colour " +
           std::to_string(Task_BlockType[0]) + ", board (colour, * special):\n" + board_text();
}

// The title's buttons are clicked once they have faded in, as a player sees them.
bool button_shown(const UIButton& b) { return b.alpha >= 1.0f; }

// Texts of the last frame drawn from a glyph sheet.
std::vector<std::string> sheet_texts(int sheet) {
    std::vector<std::string> out;
    for (const DrawnText& t : frame_texts(recorder_last_frame()))
        if (t.sheet == sheet) out.push_back(t.text);
    return out;
}

bool has(const std::vector<std::string>& v, const std::string& s) {
    for (const std::string& t : v)
        if (t == s) return true;
    return false;
}

// The font's texts read back lower-case.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string score_text(double score) {
    return Font_Convert_Int_To_String_ScoreFormat(static_cast<int64_t>(score));
}

// The checks made at every level start: the profile and the record as they lie on disk.
void check_level_start_saved(const char* when) {
    SCOPED_TRACE(std::string(when) + " level " + std::to_string(Game_Level));
    const SavedGame saved = saved_game(cur_player_profile);
    ASSERT_TRUE(saved.found);
    EXPECT_EQ(saved.level, Game_Level);
    EXPECT_EQ(saved.score, static_cast<double>(score_Current_Level));
    EXPECT_EQ(saved_high_score(), score_high_score);
    EXPECT_GE(score_high_score, score_Current_Level);
}

// The shown score and the run's score never fall, except where stated (a retry).
struct ScoreWatch {
    int64_t last = 0, last_shown = 0;
    std::string first_fall;
    void reset() { last = last_shown = 0; }  // a try again starts the run's score at 0
    void frame() {
        if (first_fall.empty() && (score_Current_Level < last || score_Current_Level_Show < last_shown))
            first_fall = "level " + std::to_string(Game_Level) + ": score " + std::to_string(last) +
                         " -> " + std::to_string(score_Current_Level) + ", shown " +
                         std::to_string(last_shown) + " -> " + std::to_string(score_Current_Level_Show);
        last = score_Current_Level;
        last_shown = score_Current_Level_Show;
    }
};

void start_program(int seed) {
    seed_random(seed);
    run_whole_startup_in_working_folder(clock_start_for_seed(seed));
}
}  // namespace

// ---- Run one ----

namespace {
struct RunOne {
    std::vector<int> levels;         // each level number as its level started
    std::vector<int> goals;          // the level of each goal reached (state 5 entered)
    std::vector<int> results;        // the level of each results tally shown with its texts
    std::vector<int> maps;           // the level of each planet map
    std::vector<int> level_frames;   // frames from each level start to its goal
    int titles = 0;
    int no_more_moves = 0;           // levels tried again
    int gave_up_with_a_stroke = 0;   // of them, boards on which this player saw a stroke
    std::vector<int> retries;        // no-more-moves count by level
    bool closing_checked = false;
    int frames = 0;
};

int play_run_one(int seed, int report_fd) {
    start_program(seed);
    RunOne run;
    ScriptedPlayer player;
    player.map_frames_before_click = MAP_FRAMES_BEFORE_CLICK;
    Click click;
    ScoreWatch scores;
    bool was_title = false;
    int level = 0, level_start_frame = 0, prev_state = 0, map_frames = 0;
    bool results_texts = false;
    bool stopped = false;

    set_frame_hook([&] {
        ++run.frames;
        if (stopped) {
            input_quit_request();
            return;
        }
        const bool title = title_frame();
        if (title) {
            if (!was_title) ++run.titles;
            was_title = true;
            if (run.titles > 1) {  // run one never comes back to the title
                ADD_FAILURE() << "back on the title after level " << Game_Level;
                stopped = true;
                return;
            }
            if (click.busy()) {
                click.frame();
            } else if (button_shown(UI_Button_StartGame) && run.levels.empty()) {
                click.start(START_X, START_Y);
                click.frame();
            } else {
                set_mouse(700, 300, false);
            }
            return;
        }
        was_title = false;
        if (!game_frame() && Game_State != GAME_STATE_CLOSING) return;  // the rise to white from the title

        if (Game_Level != level) {
            level = Game_Level;
            level_start_frame = run.frames;
            run.levels.push_back(level);
            check_level_start_saved("run one");
        }
        const int state = Game_State;
        if (state == GAME_STATE_LEVEL_GOAL && prev_state != GAME_STATE_LEVEL_GOAL) {
            run.goals.push_back(level);
            run.level_frames.push_back(run.frames - level_start_frame);
            EXPECT_EQ(progressBar_Real_Value, PROGRESS_FULL) << "level " << level;
        }
        if (state == GAME_STATE_RESULTS && prev_state != GAME_STATE_RESULTS) results_texts = false;
        if (state == GAME_STATE_RESULTS && frame_has_text(recorder_last_frame(), "level score")) results_texts = true;
        if (state == GAME_STATE_RESULTS && Frame_Counter_Level_Clear_Screen == player.results_frames_before_click) {
            if (results_texts) run.results.push_back(level);
        }
        if (state == GAME_STATE_PLANET_MAP && prev_state != GAME_STATE_PLANET_MAP) {
            run.maps.push_back(level);
            map_frames = 0;
        }
        if (state == GAME_STATE_PLANET_MAP && ++map_frames == MAP_FRAMES_BEFORE_CLICK) {
            // The frame before the click: each planet of the dimension with its level
            // number and the score the profile keeps for it.
            const std::vector<std::string> numbers = sheet_texts(2), texts = sheet_texts(3);
            for (int l = level - 4; l <= level; ++l) {
                const double s = player_name_score[cur_player_profile][l];
                EXPECT_GT(s, 0.0) << "level " << l;
                EXPECT_TRUE(has(numbers, std::to_string(l))) << "planet number " << l;
                EXPECT_TRUE(has(texts, score_text(s))) << "planet score of level " << l;
            }
        }
        if (state == GAME_STATE_NO_MORE_MOVES && prev_state != GAME_STATE_NO_MORE_MOVES) {
            // No move left (the game's search found none): the player tries again.
            ++run.no_more_moves;
            run.retries.resize(GAME_LAST_LEVEL + 1);
            ++run.retries[level];
            if (!choose_stroke().empty()) ++run.gave_up_with_a_stroke;
        }
        if (state == GAME_STATE_PLAYING && prev_state == GAME_STATE_NO_MORE_MOVES) {
            // "TRY AGAIN?" Yes: the same level afresh, the run's score gone.
            EXPECT_EQ(Game_Level, level);
            EXPECT_EQ(score_Current_Level, 0);
            EXPECT_EQ(score_Current_Level_Show, 0);
            EXPECT_EQ(progressBar_Real_Value, 0);
            check_level_start_saved("tried again");
            scores.reset();
        }
        prev_state = state;
        scores.frame();

        if (state == GAME_STATE_CLOSING) {
            set_mouse(600, 470, false);
            if (g_end_screen_earth_timer == CLOSING_TEXTS_AFTER + 1) {
                const std::vector<std::string> texts = sheet_texts(3);
                EXPECT_EQ(g_end_screen_draw, 1);
                std::string all;
                for (const std::string& t : texts) all += "[" + t + "]";
                EXPECT_TRUE(has(texts, "congratulations " + lower(Get_Cur_Player_Profile_Name()) + "!")) << all;
                EXPECT_TRUE(has(texts, g_end_screen_player_isnewhigh == 1 ? "new high score!" : "score"));
                EXPECT_TRUE(has(texts, score_text(static_cast<double>(score_Current_Level))));
                EXPECT_EQ(g_end_screen_player_score, score_Current_Level);
                EXPECT_EQ(g_end_screen_player_name, "GUEST");
                run.closing_checked = true;
                stopped = true;
            }
            return;
        }
        if (state == GAME_STATE_PLAYING && run.frames - level_start_frame > LEVEL_FRAME_BUDGET) {
            ADD_FAILURE() << "no goal in time: " << level_picture(run.frames - level_start_frame)
                          << player.strokes_painted << " strokes, " << player.strokes_failed
                          << " failed";
            stopped = true;
            return;
        }
        player.on_frame();
    });
    run_outer_loop();
    set_frame_hook(nullptr);

    std::vector<int> all, maps;
    for (int l = 1; l <= GAME_LAST_LEVEL; ++l) {
        all.push_back(l);
        if (l % LEVELS_PER_DIMENSION == 0) maps.push_back(l);
    }
    EXPECT_EQ(run.titles, 1);
    EXPECT_EQ(run.levels, all);
    EXPECT_EQ(run.goals, all);
    EXPECT_EQ(run.results, all);
    EXPECT_EQ(run.maps, maps);
    EXPECT_TRUE(run.closing_checked);
    EXPECT_EQ(Game_State, GAME_STATE_CLOSING);
    EXPECT_EQ(quit_whole_app, 1);
    EXPECT_EQ(scores.first_fall, "");
    EXPECT_EQ(player.strokes_failed, 0) << player.last_failure;
    // The last map's click stored the last level with the final score.
    const SavedGame saved = saved_game(cur_player_profile);
    EXPECT_EQ(saved.level, GAME_LAST_LEVEL);
    EXPECT_EQ(saved.score, static_cast<double>(score_Current_Level));

    int longest = 0;
    for (int f : run.level_frames) longest = std::max(longest, f);
    report_line(report_fd, "seed " + std::to_string(seed));
    report_line(report_fd, "frames " + std::to_string(run.frames));
    report_line(report_fd, "strokes " + std::to_string(player.strokes_painted));
    report_line(report_fd, "failed_strokes " + std::to_string(player.strokes_failed));
    report_line(report_fd, "no_more_moves " + std::to_string(run.no_more_moves));
    report_line(report_fd, "of_them_with_a_stroke_seen " + std::to_string(run.gave_up_with_a_stroke));
    report_line(report_fd, "longest_level_frames " + std::to_string(longest));
    report_line(report_fd, "final_score " + std::to_string(score_Current_Level));
    std::string r;
    for (size_t l = 0; l < run.retries.size(); ++l)
        if (run.retries[l]) r += " " + std::to_string(l) + ":" + std::to_string(run.retries[l]);
    report_line(report_fd, "retries_by_level" + r);
    r.clear();
    for (size_t i = 0; i < run.level_frames.size(); ++i) r += " " + std::to_string(run.level_frames[i]);
    report_line(report_fd, "level_frames" + r);
    return ::testing::Test::HasFailure() ? 1 : 0;
}
}  // namespace

TEST(WholeGame, RunOneFromTheStartUpThroughAllLevelsToTheClosingSequence) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const int seed = whole_game_seed(1);
    const ChildRun run = run_in_child([&](int fd) { return play_run_one(seed, fd); });
    std::printf("%s", run.report.c_str());
    EXPECT_TRUE(run.passed()) << run.describe();
}

// ---- Run two ----

namespace {
// The title's Start or Continue, clicked once shown; false while nothing is to be done.
bool click_on_title(Click& click, const UIButton& button, int x, int y, bool& clicked) {
    if (click.busy()) {
        click.frame();
        return true;
    }
    if (!clicked && button_shown(button)) {
        clicked = true;
        click.start(x, y);
        click.frame();
        return true;
    }
    set_mouse(700, 300, false);
    return false;
}

struct RunTwoFirst {
    enum Phase { start, clear_level_1, lose_level_2, replay_level_2, play_level_3, leave, title, done };
    Phase phase = start;
    int frames = 0, phase_frames = 0;
    int64_t score_before_loss = -1;
    bool lost_by_play = false;      // the board had no stroke for this player either
    bool question_shown = false;    // "TRY AGAIN?" drawn when Yes was clicked
    bool tried_again = false;
    int64_t saved_score = -1;       // the run's score as level 3 started
    int64_t played_score = -1;      // the run's score when Exit was clicked
    bool exit_question = false;     // "SAVE AND EXIT?" drawn
    bool continue_offered = false;  // on the title afterwards
    int strokes_to_lose = 0;      // strokes on level 2 until no move was left
};

int play_run_two_first(int seed, int report_fd) {
    start_program(seed);
    RunTwoFirst run;
    ScriptedPlayer player;
    Click click;
    bool started = false;
    int strokes_at_level_3 = 0;
    auto next = [&](RunTwoFirst::Phase p) {
        run.phase = p;
        run.phase_frames = 0;
    };

    set_frame_hook([&] {
        ++run.frames;
        ++run.phase_frames;
        if (run.phase == RunTwoFirst::done || run.frames > 4 * FAIL_FRAME_BUDGET + 2 * LEVEL_FRAME_BUDGET) {
            if (run.phase != RunTwoFirst::done) ADD_FAILURE() << "run two lost its way in phase " << run.phase;
            input_quit_request();
            return;
        }
        const bool title = title_frame();
        if (run.phase == RunTwoFirst::start) {
            if (title) click_on_title(click, UI_Button_StartGame, START_X, START_Y, started);
            if (game_frame()) {
                EXPECT_EQ(Game_Level, 1);
                next(RunTwoFirst::clear_level_1);
            }
            return;
        }
        if (run.phase == RunTwoFirst::title) {
            if (!title) return;  // the fade of the game's last frame
            if (run.phase_frames > 20) {
                run.continue_offered = !recorder_find("button_yellow.png").empty();
                next(RunTwoFirst::done);
            }
            return;
        }
        if (!game_frame()) return;
        const int state = Game_State;
        switch (run.phase) {
        case RunTwoFirst::clear_level_1:
            if (Game_Level == 2) {
                check_level_start_saved("run two");
                run.strokes_to_lose = -player.strokes_painted;
                player.aim = PlayAim::no_moves;
                next(RunTwoFirst::lose_level_2);
            }
            break;
        case RunTwoFirst::lose_level_2:
            if (state == GAME_STATE_LEVEL_GOAL) {
                ADD_FAILURE() << "the level meant to be lost reached its goal";
                next(RunTwoFirst::done);
                return;
            }
            if (state == GAME_STATE_PLAYING && run.phase_frames > FAIL_FRAME_BUDGET) {
                ADD_FAILURE() << "moves still left: " << level_picture(run.phase_frames);
                next(RunTwoFirst::done);
                return;
            }
            if (state == GAME_STATE_NO_MORE_MOVES && run.score_before_loss < 0) {
                run.score_before_loss = score_Current_Level;
                run.lost_by_play = choose_stroke(PlayAim::goal).empty() && choose_stroke(PlayAim::no_moves).empty();
                run.strokes_to_lose += player.strokes_painted;
            }
            if (state == GAME_STATE_NO_MORE_MOVES && no_more_moves_state_counter == NO_MORE_MOVES_ASK_AFTER + 1) {
                const std::vector<DrawCall>& calls = recorder_last_frame();
                run.question_shown = frame_has_text(calls, "no more moves") && frame_has_text(calls, "try again?");
            }
            if (state == GAME_STATE_PLAYING && run.score_before_loss >= 0) {
                // Yes: level 2 again from its start, the run's score gone.
                run.tried_again = true;
                EXPECT_EQ(Game_Level, 2);
                EXPECT_EQ(score_Current_Level, 0);
                EXPECT_EQ(score_Current_Level_Show, 0);
                EXPECT_EQ(progressBar_Real_Value, 0);
                check_level_start_saved("run two, tried again");
                player.aim = PlayAim::goal;
                next(RunTwoFirst::replay_level_2);
            }
            break;
        case RunTwoFirst::replay_level_2:
            if (state == GAME_STATE_NO_MORE_MOVES) {
                ADD_FAILURE() << "level 2 lost again";
                next(RunTwoFirst::done);
                return;
            }
            if (Game_Level == 3) {
                check_level_start_saved("run two");
                run.saved_score = score_Current_Level;
                strokes_at_level_3 = player.strokes_painted;
                next(RunTwoFirst::play_level_3);
            }
            break;
        case RunTwoFirst::play_level_3:
            // A few strokes more than the level start saved, then Exit once the hand is free.
            if (player.strokes_painted - strokes_at_level_3 >= 4 && !player.busy() && state == GAME_STATE_PLAYING) {
                run.played_score = score_Current_Level;
                click.start(EXIT_X, EXIT_Y);
                next(RunTwoFirst::leave);
            }
            break;
        case RunTwoFirst::leave:
            if (click.busy()) {
                click.frame();
                return;
            }
            // The question opens in the frame of the click and is drawn from the next.
            if (InGame_Menu_Active == 1 && !run.exit_question &&
                frame_has_text(recorder_last_frame(), "save and exit?")) {
                run.exit_question = true;
                click.start(YES_X, YES_Y);
                click.frame();
                return;
            }
            if (Quit_Main_Game == 1) next(RunTwoFirst::title);
            if (run.phase_frames > 100) {
                ADD_FAILURE() << "Exit and Yes did not leave the game";
                next(RunTwoFirst::done);
            }
            set_mouse(700, 300, false);
            return;
        default:
            break;
        }
        player.on_frame();
    });
    run_outer_loop();
    set_frame_hook(nullptr);

    EXPECT_EQ(run.phase, RunTwoFirst::done);
    EXPECT_GT(run.score_before_loss, 0);
    EXPECT_TRUE(run.question_shown);
    EXPECT_TRUE(run.tried_again);
    EXPECT_GT(run.saved_score, 0);
    EXPECT_GT(run.played_score, run.saved_score);
    EXPECT_TRUE(run.exit_question);
    EXPECT_TRUE(run.continue_offered);
    EXPECT_EQ(player.strokes_failed, 0) << player.last_failure;
    report_line(report_fd, "saved_level 3");
    report_line(report_fd, "saved_score " + std::to_string(run.saved_score));
    report_line(report_fd, "played_score " + std::to_string(run.played_score));
    report_line(report_fd, "lost_by_play " + std::string(run.lost_by_play ? "yes" : "no"));
    report_line(report_fd, "strokes_to_lose " + std::to_string(run.strokes_to_lose));
    report_line(report_fd, "frames " + std::to_string(run.frames));
    return ::testing::Test::HasFailure() ? 1 : 0;
}

// The program started again in the same folder: Continue resumes the saved level with
// the saved score, and that level plays.
int play_run_two_again(int seed, int level, int64_t score, int report_fd) {
    start_program(seed);
    ScriptedPlayer player;
    Click click;
    bool clicked = false, in_game = false, continue_drawn = false;
    int frames = 0, strokes = 0;
    int64_t continued_score = -1;
    int continued_level = 0;
    set_frame_hook([&] {
        if (++frames > LEVEL_FRAME_BUDGET) {
            ADD_FAILURE() << "the continued game did not get going";
            input_quit_request();
            return;
        }
        if (title_frame() && !in_game) {
            continue_drawn = continue_drawn || !recorder_find("button_yellow.png").empty();
            click_on_title(click, UI_Button_ContinueGame, CONTINUE_X, CONTINUE_Y, clicked);
            return;
        }
        if (!game_frame()) return;
        if (!in_game) {
            in_game = true;
            continued_level = Game_Level;
            continued_score = score_Current_Level;
            EXPECT_EQ(score_Current_Level_Show, score);
            check_level_start_saved("continued");
        }
        if (player.strokes_painted >= 3 && !player.busy()) {
            strokes = player.strokes_painted;
            input_quit_request();
            return;
        }
        player.on_frame();
    });
    run_outer_loop();
    set_frame_hook(nullptr);
    EXPECT_TRUE(continue_drawn);
    EXPECT_EQ(continued_level, level);
    EXPECT_EQ(continued_score, score);
    EXPECT_GE(score_Current_Level, score);
    EXPECT_EQ(player.strokes_failed, 0) << player.last_failure;
    report_line(report_fd, "continued_level " + std::to_string(continued_level));
    report_line(report_fd, "continued_score " + std::to_string(continued_score));
    report_line(report_fd, "strokes " + std::to_string(strokes));
    return ::testing::Test::HasFailure() ? 1 : 0;
}
}  // namespace

TEST(WholeGame, RunTwoLosesALevelTriesAgainSavesAndExitsThenContinuesInANewProcess) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const int seed = whole_game_seed(1);
    const ChildRun first = run_in_child([&](int fd) { return play_run_two_first(seed, fd); });
    std::printf("first program run:\n%s", first.report.c_str());
    ASSERT_TRUE(first.passed()) << first.describe();
    const int level = std::atoi(report_value(first.report, "saved_level").c_str());
    const int64_t score = std::atoll(report_value(first.report, "saved_score").c_str());
    // What the first run left in the folder, read here.
    const SavedGame saved = saved_game(0);
    ASSERT_TRUE(saved.found);
    EXPECT_EQ(saved.level, level);
    EXPECT_EQ(saved.score, static_cast<double>(score));
    EXPECT_GE(saved_high_score(), score);

    const ChildRun again = run_in_child([&](int fd) { return play_run_two_again(seed + 1, level, score, fd); });
    std::printf("second program run:\n%s", again.report.c_str());
    EXPECT_TRUE(again.passed()) << again.describe();
}

// ---- Leaving from level 5's results and map ----

namespace {
// Where the clicks go on level 5's results and on the planet map after it.
struct LeaveCase {
    const char* name;
    int results_x, results_y;  // the click that leaves the results (to the map)
    int map_x, map_y;          // the click that leaves the map (to level 6)
    bool question_on_map;      // the results click opened "SAVE AND EXIT?" on its release
};

constexpr int ELSEWHERE_X = 600, ELSEWHERE_Y = 470;
constexpr int RESULTS_FRAMES_BEFORE_EXIT = 110;  // the results take clicks after 100
constexpr int MAP_FRAMES_BEFORE_EXIT = 30;
constexpr int SETTLE_FRAMES = 5;  // frames after a click before the next look

struct LeaveRun {
    enum Phase { start, play, results, map, leave, title, continued, done };
    Phase phase = start;
    int frames = 0, phase_frames = 0;
    int64_t score_at_results = -1;  // the run's score as level 5's results opened
    int64_t bonus = -1;             // level 5's bonus as the results worked it out
    int64_t level_points = -1;      // level 5's own points
    double level_score = -1;        // level 5's score in the profile's table
    bool question_on_map = false;   // the question drawn on the map before its click
    int level_after_map = 0;
    bool question_after_map = false;  // open as level 6 began
    int exits_in_level_6 = 0;
    bool answered_yes = false;
    SavedGame saved;                // the profiles file as Yes left it
    int continued_level = 0;
    int64_t continued_score = -1, continued_shown = -1;
};

int play_leave_case(const LeaveCase& c, int seed, int report_fd) {
    start_program(seed);
    LeaveRun run;
    ScriptedPlayer player;
    Click click;
    bool started = false, continued = false;
    auto next = [&](LeaveRun::Phase p) {
        run.phase = p;
        run.phase_frames = 0;
    };

    set_frame_hook([&] {
        ++run.frames;
        ++run.phase_frames;
        if (run.phase == LeaveRun::done || run.frames > 6 * LEVEL_FRAME_BUDGET) {
            if (run.phase != LeaveRun::done) ADD_FAILURE() << "lost its way in phase " << run.phase;
            input_quit_request();
            return;
        }
        const bool title = title_frame();
        if (run.phase == LeaveRun::start) {
            if (title) click_on_title(click, UI_Button_StartGame, START_X, START_Y, started);
            if (game_frame()) next(LeaveRun::play);
            return;
        }
        if (run.phase == LeaveRun::title) {
            if (title) click_on_title(click, UI_Button_ContinueGame, CONTINUE_X, CONTINUE_Y, continued);
            if (game_frame()) {
                run.continued_level = Game_Level;
                run.continued_score = score_Current_Level;
                run.continued_shown = score_Current_Level_Show;
                next(LeaveRun::done);
            }
            return;
        }
        if (!game_frame()) return;
        if (click.busy()) {
            click.frame();
            return;
        }
        switch (run.phase) {
        case LeaveRun::play:
            if (Game_Level == 5 && Game_State == GAME_STATE_RESULTS) {
                run.score_at_results = score_Current_Level;
                run.bonus = Results_Calc_All_Bonuses_Total();
                run.level_points = score_One_Level_Only;
                run.level_score = player_name_score[cur_player_profile][5];
                next(LeaveRun::results);
                break;
            }
            if (Game_Level > 5) {
                ADD_FAILURE() << "level 5's results went by";
                next(LeaveRun::done);
                return;
            }
            player.on_frame();  // levels 1 to 4 and their results, level 5 to its goal
            return;
        case LeaveRun::results:
            if (Frame_Counter_Level_Clear_Screen == RESULTS_FRAMES_BEFORE_EXIT) {
                click.start(c.results_x, c.results_y);
                click.frame();
                return;
            }
            if (Game_State == GAME_STATE_PLANET_MAP) next(LeaveRun::map);
            if (run.phase_frames > RESULTS_FRAMES_BEFORE_EXIT + 100) {
                ADD_FAILURE() << "the click did not leave the results";
                next(LeaveRun::done);
                return;
            }
            break;
        case LeaveRun::map:
            if (Game_State != GAME_STATE_PLANET_MAP) {
                ADD_FAILURE() << "the map closed by itself";
                next(LeaveRun::done);
                return;
            }
            if (run.phase_frames == MAP_FRAMES_BEFORE_EXIT) {
                run.question_on_map = InGame_Menu_Active == 1 &&
                                      frame_has_text(recorder_last_frame(), "save and exit?");
                click.start(c.map_x, c.map_y);
                click.frame();
                next(LeaveRun::leave);
                return;
            }
            break;
        case LeaveRun::leave:
            // Exit until the question is open, then Yes.
            if (run.level_after_map == 0) {
                run.level_after_map = Game_Level;
                run.question_after_map = InGame_Menu_Active == 1;
            }
            if (Quit_Main_Game == 1) {
                run.saved = saved_game(cur_player_profile);
                next(LeaveRun::title);
                return;
            }
            if (run.phase_frames % SETTLE_FRAMES != 0 || run.answered_yes) break;
            if (InGame_Menu_Active == 1 && frame_has_text(recorder_last_frame(), "save and exit?")) {
                run.answered_yes = true;
                click.start(YES_X, YES_Y);
                click.frame();
                return;
            }
            if (InGame_Menu_Active == 0 && run.exits_in_level_6 < 3) {
                ++run.exits_in_level_6;
                click.start(EXIT_X, EXIT_Y);
                click.frame();
                return;
            }
            if (run.phase_frames > 200) {
                ADD_FAILURE() << "Exit and Yes did not leave the game";
                next(LeaveRun::done);
                return;
            }
            break;
        default:
            break;
        }
        set_mouse(ELSEWHERE_X, ELSEWHERE_Y, false);
    });
    run_outer_loop();
    set_frame_hook(nullptr);

    const int64_t with_bonus = run.score_at_results + run.bonus;
    EXPECT_EQ(run.phase, LeaveRun::done);
    EXPECT_GT(run.score_at_results, 0);
    EXPECT_GT(run.bonus, 0);
    EXPECT_EQ(run.level_score, static_cast<double>(run.level_points + run.bonus));
    EXPECT_EQ(run.question_on_map, c.question_on_map);
    // The map's click started level 6 (and its save) whatever it was on; a question opened
    // on the map stays open over the level start.
    EXPECT_EQ(run.level_after_map, 6);
    EXPECT_EQ(run.question_after_map, c.question_on_map);
    EXPECT_EQ(run.exits_in_level_6, c.question_on_map ? 0 : 1);
    EXPECT_TRUE(run.answered_yes);
    EXPECT_TRUE(run.saved.found);
    EXPECT_EQ(run.saved.level, 6);
    EXPECT_EQ(run.saved.score, static_cast<double>(with_bonus));
    // Continue on the title: level 6 with level 5's points and bonus.
    EXPECT_EQ(run.continued_level, 6);
    EXPECT_EQ(run.continued_score, with_bonus);
    EXPECT_EQ(run.continued_shown, with_bonus);
    report_line(report_fd, "score_at_results " + std::to_string(run.score_at_results));
    report_line(report_fd, "bonus " + std::to_string(run.bonus));
    report_line(report_fd, "continued " + std::to_string(run.continued_level) + " " +
                               std::to_string(run.continued_score));
    report_line(report_fd, "frames " + std::to_string(run.frames));
    return ::testing::Test::HasFailure() ? 1 : 0;
}
}  // namespace

// Level 5 played from Start, its results and the map after it left with Exit and the
// question's Yes in the places a player clicks them, then the title's Continue:
// each click that leaves the results or the map counts, so level 6 starts and saves the
// run with level 5's bonus before the question is answered.
TEST(WholeGame, ExitOnTheResultsAndTheMapKeepsTheClearedLevelForContinue) {
    const LeaveCase cases[] = {
        {"Exit on the results, Exit on the map, Yes", EXIT_X, EXIT_Y, EXIT_X, EXIT_Y, true},
        {"Exit on the results, Yes on the map, Yes again", EXIT_X, EXIT_Y, YES_X, YES_Y, true},
        {"elsewhere on the results, Exit on the map, Exit and Yes", ELSEWHERE_X, ELSEWHERE_Y,
         EXIT_X, EXIT_Y, false},
    };
    const int seed = whole_game_seed(1);
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        ASSERT_TRUE(folder.ok());
        const ChildRun run = run_in_child([&](int fd) { return play_leave_case(c, seed, fd); });
        std::printf("%s:\n%s", c.name, run.report.c_str());
        EXPECT_TRUE(run.passed()) << run.describe();
    }
}

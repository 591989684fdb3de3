// The no-more-moves screen on the OpenGL backend (under Xvfb): the bouncing board of the
// level, "NO MORE MOVES", the new record with the score, and "TRY AGAIN?" with Yes and No.
// The picture (taken once the level caption has gone) is written for looking at; its
// three texts are checked by colour.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "arena/move_search.h"
#include "arena/score.h"
#include "common/game_globals.h"
#include "flow/game_world.h"
#include "flow/no_more_moves.h"
#include "platform/video/display.h"
#include "profiles/high_score.h"
#include "support/gl_screen.h"

namespace {
// A board without a paintable group: colours that never meet their own kind, but for
// three groups no single stroke can paint (two T shapes and a cross).
void board_without_a_stroke() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid[x][y] = 1 + (x + 3 * y) % 5;
            arenaGrid_Special[x][y] = 0;
        }
    const int shapes[][4][2] = {
        {{1, 1}, {2, 1}, {3, 1}, {2, 2}},  // T
        {{5, 4}, {5, 5}, {5, 6}, {6, 5}},  // T on its side
        {{2, 6}, {1, 7}, {2, 7}, {3, 7}},  // upside-down T (with its foot below)
    };
    const int colours[] = {2, 4, 1};
    for (int s = 0; s < 3; ++s)
        for (auto& c : shapes[s]) arenaGrid[c[0]][c[1]] = colours[s];
    arenaGrid[2][8] = 1;  // the foot: the last shape becomes a cross
    // Neighbours of the shapes that share their colour get another one.
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            bool in_shape = false;
            for (int s = 0; s < 3; ++s)
                for (auto& c : shapes[s]) in_shape |= c[0] == x && c[1] == y;
            if (in_shape || (x == 2 && y == 8)) continue;
            for (int k = 0; k < 5; ++k) {
                const int v = arenaGrid[x][y];
                bool clash = false;
                const int d[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (auto& dd : d) {
                    int nx = x + dd[0], ny = y + dd[1];
                    if (nx >= 0 && nx < ARENA_WIDTH && ny >= 0 && ny < ARENA_HEIGHT && arenaGrid[nx][ny] == v)
                        clash = true;
                }
                if (!clash) break;
                arenaGrid[x][y] = v % 5 + 1;
            }
        }
    HintPath_Reset_After_Explosion();
}
}  // namespace

TEST(NoMoreMovesScreen, ReadsWellOnOpenGL) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    ASSERT_TRUE(start_gl_game_world()) << display_last_error();
    Screenshot shot;
    run_game(7, [&](int frame) {
        set_mouse(520, 520, false);
        if (frame == 1) {
            score_high_score = 2000000;
            score_Current_Level = score_Current_Level_Show = 2345000;
            board_without_a_stroke();
        }
        if (Game_State == GAME_STATE_NO_MORE_MOVES && no_more_moves_state_counter == 230) {
            shot = take_screenshot();
            Quit_Main_Game = 1;
        }
    }, 600);
    ASSERT_EQ(Game_State, GAME_STATE_NO_MORE_MOVES);
    ASSERT_EQ(shot.width, 800);
    EXPECT_TRUE(save_screenshot(shot, "no_more_moves.png"));

    // The gold glyphs of sheet 2 in the three text rows, the Yes and No faces in theirs.
    auto gold_in_row = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 240; x < 600; ++x)
                if (shot.red(x, y) > 200 && shot.green(x, y) > 120 && shot.blue(x, y) < 90) ++n;
        return n;
    };
    EXPECT_GT(gold_in_row(125, 155), 300) << "NO MORE MOVES";
    EXPECT_GT(gold_in_row(185, 215), 200) << "TRY AGAIN?";
    EXPECT_GT(gold_in_row(385, 415), 300) << "NEW HIGH SCORE";
    EXPECT_EQ(score_high_score, 2345000);
}

// The editor inside the real game loop of the editor build: F1 switches it on over a
// level in play and loads the editor's level, the palette and texts are drawn before the
// board, the arena rules rest while it is on, a brush is picked and cells are painted,
// S saves, keypad + and - step through the levels keeping the edits, F1 gives the game
// back, and the next level start reads the saved layout.
#include <filesystem>
#include <functional>
#include <vector>

#include "editor_fixture.h"
#include "flow/game_loop.h"
#include "flow/game_world.h"

namespace {

int cell_screen_x(int x) { return arenaScreenPosX + ARENA_CELL_W * x + ARENA_CELL_W / 2; }
int cell_screen_y(int y) { return arenaScreenPosY + ARENA_CELL_H * y + ARENA_CELL_H / 2; }

void hit(int key) {
    input_key(key, true);
    input_key(key, false);
}

// Runs the game at level, one script step after each presented frame (step k after frame
// k + 1); the game is left after the last step.
int run_script(int level, const std::vector<std::function<void()>>& script) {
    return run_game(level, [&](int frame) {
        if (frame <= static_cast<int>(script.size())) script[frame - 1]();
        else Quit_Main_Game = 1;
    }, 400);
}

// A cell with a neighbour of its colour to its right, so a press there starts a stroke.
std::pair<int, int> start_of_a_group() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x + 1 < ARENA_WIDTH; ++x)
            if (arenaGrid[x][y] == arenaGrid[x + 1][y]) return {x, y};
    return {-1, -1};
}

}  // namespace

TEST(EditorInGameLoop, F1PaintSaveStepAndReload) {
    start_game_world();
    std::filesystem::create_directory("Levels");
    const Layout level1 = embedded_layout(1), level2 = embedded_layout(2), level6 = embedded_layout(6);
    ASSERT_NE(level1, level6);
    Layout painted = level1;
    bool rules_ran_while_on = false;
    std::pair<int, int> group{-1, -1};
    auto over = [](int x, int y, bool held) { set_mouse(cell_screen_x(x), cell_screen_y(y), held); };

    std::vector<std::function<void()>> script = {
        [&] {
            EXPECT_EQ(board_layout(), level6);  // the level in play
            EXPECT_EQ(debug_text_at(600, 0), "<none>");
            set_mouse(700, 300, false);
            hit(KEY_F1);
        },
        [&] {
            // On, with the editor's level loaded over the level in play, drawn before the board.
            EXPECT_EQ(editor_ModeOn, 1);
            EXPECT_EQ(board_layout(), level1);
            EXPECT_EQ(debug_text_at(600, 0), "EDITOR Level: 1");
            EXPECT_EQ(debug_text_at(300, 0), "1");
            const auto& calls = recorder_last_frame();
            const int palette = first_draw_of(calls, "special.png");
            EXPECT_GT(palette, 0);  // after the background picture
            EXPECT_EQ(calls[0].path.find("incbin::gfx/bg/"), 0u);
            EXPECT_LT(palette, first_draw_of(calls, "Idle.png"));
            set_mouse(357, 25, true);  // brush 22
        },
        [&] { set_mouse(357, 25, false); },
        [&] {
            EXPECT_EQ(Editor_Brush_Cur, 22);
            over(1, 2, false);
        },
        [&] { over(2, 2, true); },  // paints (1, 2)
        [&] { over(3, 2, true); },  // paints (2, 2)
        [&] { over(3, 2, true); },  // paints (3, 2)
        [&] {
            over(3, 2, false);
            painted[2][1] = painted[2][2] = painted[2][3] = 'B';
            EXPECT_EQ(board_layout(), painted);
            rules_ran_while_on |= arenaPaintModeOn != 0;
            hit(EDITOR_KEY_SAVE);
        },
        [&] {
            EXPECT_EQ(g_editor_info_text, "saved ");
            EXPECT_EQ(read_file("Levels/level1.glt").size(), 640u);
            hit(EDITOR_KEY_NEXT);
        },
        [&] {
            // The texts are drawn before the keys are read: this frame showed the status
            // of the frame before, and stepped.
            EXPECT_EQ(debug_text_at(600, 70), "saved ");
            EXPECT_EQ(debug_text_at(600, 0), "EDITOR Level: 1");
            EXPECT_EQ(editor_level_num, 2);
            EXPECT_EQ(board_layout(), level2);
            hit(EDITOR_KEY_PREVIOUS);
        },
        [&] {
            EXPECT_EQ(editor_level_num, 1);
            EXPECT_EQ(board_layout(), painted);  // the saved edits, not the shipped layout
            EXPECT_EQ(debug_text_at(600, 0), "EDITOR Level: 2");
            hit(KEY_F1);
        },
        [&] {
            // Off: no editor drawing, nothing reloaded, the game where it was.
            EXPECT_EQ(editor_ModeOn, 0);
            EXPECT_EQ(debug_text_at(600, 0), "<none>");
            EXPECT_EQ(board_layout(), painted);
            EXPECT_EQ(Game_Level, 6);
            EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
            group = start_of_a_group();
            ASSERT_GE(group.first, 0);
            over(group.first, group.second, false);
        },
        [&] { over(group.first, group.second, true); },
        [&] {},
        [&] {
            EXPECT_EQ(arenaPaintModeOn, 1);  // the rules are back on the edited board
            over(group.first, group.second, true);
        },
    };
    run_script(6, script);
    EXPECT_FALSE(rules_ran_while_on);
    EXPECT_EQ(editor_level_num, 1);

    // A new level start reads the saved layout of its level, not the shipped one.
    Layout at_start;
    run_script(1, {[&] {
        at_start = board_layout();
        set_mouse(700, 300, false);
    }});
    EXPECT_EQ(at_start, painted);
}

// While the editor is on, the rules never start a stroke, however the button is used.
TEST(EditorInGameLoop, TheRulesRestWhileTheEditorIsOn) {
    start_game_world();
    int strokes = 0, frames = 0;
    run_game(4, [&](int frame) {
        frames = frame;
        if (frame == 1) hit(KEY_F1);
        // Presses and drags over the whole board, a new cell every other frame.
        const int cell = frame / 2;
        set_mouse(cell_screen_x(cell % 8), cell_screen_y((cell / 8) % 10), frame % 4 != 0);
        if (frame > 2 && arenaPaintModeOn) ++strokes;
        if (frame == 200) Quit_Main_Game = 1;
    });
    EXPECT_EQ(frames, 200);
    EXPECT_EQ(strokes, 0);
    EXPECT_EQ(editor_ModeOn, 1);
    EXPECT_EQ(Game_State, GAME_STATE_PLAYING);
}

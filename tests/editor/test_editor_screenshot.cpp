// The editor in the real game loop on the OpenGL backend (the tests run under xvfb-run),
// with the shipped pictures: the level's background, the palette, the status texts, the
// frame and the board with a painted stroke of special blocks, the hand cursor. The
// picture is written for looking at (its path is printed).
#include <cstdio>
#include <filesystem>

#include "arena_view/arena_fade.h"
#include "editor_fixture.h"
#include "flow/game_world.h"
#include "support/gl_screen.h"

namespace {

// The blocks' tints a little below their centres (set 1: teal, yellow-green, crimson,
// orange, blue), as the arena screenshot finds them.
const int TINTS[5][3] = {{32, 168, 197}, {91, 176, 25}, {184, 31, 89}, {209, 147, 33}, {34, 46, 207}};

int nearest_tint(const Screenshot& s, int x, int y) {
    int best = 0, best_d = 1 << 30;
    for (int t = 0; t < 5; ++t) {
        const int dr = s.red(x, y) - TINTS[t][0], dg = s.green(x, y) - TINTS[t][1], db = s.blue(x, y) - TINTS[t][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_d) best_d = d, best = t + 1;
    }
    return best;
}

int white_pixels(const Screenshot& s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (s.red(x, y) > 240 && s.green(x, y) > 240 && s.blue(x, y) > 240) ++n;
    return n;
}

}  // namespace

TEST(EditorScreenshot, TheEditorOverALevel) {
    ASSERT_TRUE(start_gl_game_world()) << display_last_error();
    std::filesystem::create_directory("Levels");
    const int col = 284 + 46 * 2 + 23;  // column 2's centre
    Screenshot shot;
    int on = 0;  // the first frame with the board at rest
    run_game(11, [&](int f) {
        if (on == 0 && Arena_Wobble_Radius < 0.5f && Arena_Alpha >= 1.0f) on = f;
        if (on == 0) return;
        const int frame = f - on + 120;
        // Set 1's pictures on level 11; once the board is at rest, F1, brush 23 (special, colour 3),
        // a stroke down column 2 from row 3 to row 6, S, and the mouse aside.
        if (frame == 120) {
            input_key(KEY_F1, true);
            input_key(KEY_F1, false);
        }
        if (frame == 121) set_mouse(407, 25, true);
        if (frame == 122) set_mouse(407, 25, false);
        if (frame >= 123 && frame <= 127) set_mouse(col, 102 + 42 * (frame - 120) + 21, frame >= 124);
        if (frame == 128) {
            set_mouse(col, 102 + 42 * 7 + 21, false);
            input_key(EDITOR_KEY_SAVE, true);
            input_key(EDITOR_KEY_SAVE, false);
        }
        if (frame == 129) set_mouse(700, 470, false);
        if (frame == 131) {
            shot = take_screenshot();
            Quit_Main_Game = 1;
        }
    });
    ASSERT_EQ(shot.width, 800);
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(arenaGrid[2][row], 3) << row;
        EXPECT_EQ(arenaGrid_Special[2][row], 1) << row;
    }
    EXPECT_EQ(g_editor_info_text, "saved ");
    EXPECT_EQ(read_file("Levels/level1.glt").size(), 640u);

    EXPECT_TRUE(save_screenshot(shot, "editor.png"));

    // The palette's lower row shows the five colours in order above the frame; an ordinary
    // block of the board shows its own tint.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(nearest_tint(shot, 307 + 50 * c, 75 + 8), c + 1) << c;
    EXPECT_EQ(nearest_tint(shot, 284 + 23, 102 + 21 + 8), arenaGrid[0][0]);
    // The status texts are white on the screen: level, cursor, mouse, status and brush.
    EXPECT_GT(white_pixels(shot, 600, 0, 15 * 8, 16), 60);
    EXPECT_GT(white_pixels(shot, 600, 20, 3 * 8, 16), 10);
    EXPECT_GT(white_pixels(shot, 600, 40, 7 * 8, 16), 30);
    EXPECT_GT(white_pixels(shot, 600, 70, 5 * 8, 16), 20);
    EXPECT_GT(white_pixels(shot, 300, 0, 2 * 8, 16), 10);
    close_display();
}

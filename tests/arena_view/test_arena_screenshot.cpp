// A level in play on the OpenGL backend (the tests run under xvfb-run), with the shipped
// pictures: the board in its frame over the level's background, a group exploding along
// its path with its numbers floating up and its caption, a second group painted with its
// glow. Two pictures are written for looking at (their paths are printed): one while the
// explosion runs, one once the board has calmed down under the held glow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arena_view/gl_level.h"

namespace {

const std::vector<std::string> BOARD = {
    "14345123", "32222245", "51534212", "23451234", "45123451",
    "12345123", "35412345", "51431512", "23444234", "45123451",
};
const Cells SEVEN = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
const Cells FIVE = {{2, 6}, {2, 7}, {2, 8}, {3, 8}, {4, 8}};

void save(const Screenshot& s, const std::string& name) { EXPECT_TRUE(save_screenshot(s, name)); }

}  // namespace

TEST(ArenaScreenshot, ALevelInPlay) {
    ASSERT_NO_FATAL_FAILURE(start_gl_level_two(BOARD, false));
    view_mouse_to(6, 5, 200);  // faded in, the sweep over

    view_paint(SEVEN);
    view_release();
    present_frame();
    view_frames(8);
    view_paint(FIVE);
    view_frames(36);
    const Screenshot play = shot_of_next_frame();
    ASSERT_EQ(play.width, 800);
    save(play, "arena_in_play.png");
    // The sprites that run at full opacity flash white over their cells.
    int flashing = 0;
    for (auto [x, y] : SEVEN) {
        if (arenaGrid_Explode_Anim_Opacity[x][y] < 1.0f || arenaGrid_Explode_Anim_Frame[x][y] > 20) continue;
        const int px = 284 + 46 * x + 23, py = 102 + 42 * y + 21;
        EXPECT_GT(play.red(px, py) + play.green(px, py) + play.blue(px, py), 600) << x << "," << y;
        flashing++;
    }
    EXPECT_GT(flashing, 0);

    // Held for a few seconds more: the wave, the sprites and the numbers are gone.
    view_frames(320);
    const Screenshot rest = shot_of_next_frame();
    save(rest, "arena_at_rest.png");

    // At rest every block sits on its cell centre inside the frame's opening: a pixel a
    // little below each cell centre shows the tint of the block's own colour (set 1:
    // teal, yellow-green, crimson, orange, blue), the nearest of the five.
    const int tints[5][3] = {{32, 168, 197}, {91, 176, 25}, {184, 31, 89}, {209, 147, 33}, {34, 46, 207}};
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            const int px = 284 + 46 * x + 23, py = 102 + 42 * y + 21 + 8;
            if (std::abs(px - (mouse_x() + 23)) < 32 && std::abs(py - (mouse_y() + 19)) < 32) continue;  // the hand
            int best = 0, best_d = 1 << 30;
            for (int t = 0; t < 5; ++t) {
                const int dr = rest.red(px, py) - tints[t][0], dg = rest.green(px, py) - tints[t][1],
                          db = rest.blue(px, py) - tints[t][2];
                const int d = dr * dr + dg * dg + db * db;
                if (d < best_d) best_d = d, best = t + 1;
            }
            EXPECT_EQ(best, arenaGrid[x][y]) << "cell " << x << "," << y << " shows " << std::hex
                                             << rest.rgb(px, py);
        }
    }
    // The frame's orange rim shows just outside the board's first and last columns.
    for (int py : {200, 300, 400}) {
        EXPECT_GT(rest.red(275, py), 130) << py;
        EXPECT_GT(rest.red(663, py), 150) << py;
    }
    close_display();
}

// The effects on the OpenGL backend with the shipped pictures, in a level played the way
// the game loop runs it: clouds and lights behind the board, the curve along a painted
// path, a whole-board special clear (a burst on every cell, rainbows, the shockwave ring
// and a figure), and the level-goal awards of the special blocks left on the board.
// The pictures are written for looking at (their paths are printed).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "arena/progress_meter.h"
#include "arena_view/gl_level.h"
#include "effects/particle_figures.h"
#include "effects/splines.h"
#include "startup/star_images.h"

namespace {

const std::vector<std::string> BOARD = {
    "14345123", "32222245", "51534212", "23451234", "45123451",
    "12345123", "35412345", "51431512", "23444234", "45123451",
};
const Cells SEVEN = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};

// Level 2 with every picture of the game screen and its effects.
void start_level_two() {
    ASSERT_NO_FATAL_FAILURE(start_gl_level_two(BOARD, true));
    ASSERT_NE(particle_star_1_Image, nullptr) << "the effect pictures are not there";
    ASSERT_NE(CloudLayerImage_01_Set2, nullptr);
    BG_Clouds_Change_CloudSet(2);  // level 2's background theme
    // The level start's fade-in, spiral and row sweep are over.
    Arena_Fade_Active = 0;
    Arena_Alpha = 1.0f;
    Arena_Wobble_Radius = 0.0f;
    Arena_Wobble_Radius_Direction = 0.0f;
    effect_hilite_flag_run_counter = 0;
}

void save(const Screenshot& s, const std::string& name) { EXPECT_TRUE(save_screenshot(s, name)); }

// How many pixels of the box are brighter than the level's dusk ever is on its own: the
// additive effects (sparks, rings, the curve's dots) lift them.
int bright_pixels(const Screenshot& s, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (s.red(x, y) + s.green(x, y) + s.blue(x, y) > 690) n++;
    return n;
}

// The level goal's steps as the game flow takes them when the meter fills: state 5, the
// special-block awards, the product-name caption, rainbow preset 11 and two star bursts
// at the meter, a figure, the row sweep soon after.
void enter_level_goal() {
    Game_State = GAME_STATE_LEVEL_GOAL;
    Init_Glint_Blocks_Bonuses_State();
    Texts_Put_Text_On_Screen(6, arenaScreenPosX - 88, arenaScreenPosY + 86, 140, 0.005f, 80);
    Rainbow_Start_Preset(11, arenaScreenPosX - 80, arenaScreenPosY + 86);
    Particles_Start_XY(200, 180, 2);
    Particles_Start_XY(180, 140, 1);
    Particle_Play_Random_Figure(0, 0, 190, 180);
    effect_hilite_flag_run_counter = 10;
}

}  // namespace

TEST(EffectsScreenshot, PaintedPathThenAWholeBoardSpecialClear) {
    ASSERT_NO_FATAL_FAILURE(start_level_two());
    view_mouse_to(6, 5, 30);
    arenaGrid_Special[3][1] = 1;

    // Painting: the curve runs along the path.
    Cells most(SEVEN.begin(), SEVEN.end() - 1);
    view_paint(most);
    ASSERT_EQ(arenaPaintModeOn, 1);
    const Screenshot painting = shot_of_next_frame();
    ASSERT_EQ(painting.width, 800);
    save(painting, "effects_painting.png");
    EXPECT_EQ(totalSplineDotsGenerated, 8 * 6);
    EXPECT_GT(bright_pixels(painting, 284 + 46, 102 + 42, 284 + 46 * 6, 102 + 42 * 3), 30);

    // The release explodes the group with its special block: the whole board goes.
    view_mouse_to(5, 3);
    view_frames(1);
    view_release();
    present_frame();
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) ASSERT_EQ(arenaGrid_Explode_Anim_On[x][y], 1);
    EXPECT_GE(Active_Rainbows(), 4);  // preset 8 three times, the shockwave ring
    EXPECT_GT(sparks.count(), 40);    // the figure at the pointer
    view_frames(10);
    const Screenshot early = shot_of_next_frame();
    save(early, "effects_special_clear_early.png");
    EXPECT_GT(sparks.count(), 80 * 18);  // a burst on every cell
    view_frames(30);
    const Screenshot later = shot_of_next_frame();
    save(later, "effects_special_clear_later.png");
    EXPECT_GT(bright_pixels(later, 284, 102, 284 + 46 * 8, 102 + 42 * 10), 2000);
    view_frames(60);
    const Screenshot settling = shot_of_next_frame();
    save(settling, "effects_special_clear_settling.png");
    close_display();
}

TEST(EffectsScreenshot, LevelGoalAwardsOfTheSpecialBlocks) {
    ASSERT_NO_FATAL_FAILURE(start_level_two());
    view_mouse_to(7, 9, 30);
    arenaGrid_Special[1][2] = 1;
    arenaGrid_Special[6][4] = 1;
    arenaGrid_Special[2][8] = 1;
    view_script_mouse_x = 700;  // the pointer off the board
    view_script_mouse_y = 560;
    progressBar_Real_Value = progressBar_Show_Value = 360;  // the meter full
    progressBar_Draw_Value = 360.0f;
    enter_level_goal();
    EXPECT_EQ(Active_Rainbows(), 3 + 3);  // preset 11, preset 14 on each special block
    view_frames(100);
    const Screenshot goal = shot_of_next_frame();
    save(goal, "effects_level_goal.png");
    EXPECT_GT(bright_pixels(goal, 100, 60, 320, 320), 300);  // around the meter

    // The scan looks at cell (0, 0) after 150 frames and then awards the next special
    // block every 80: (1, 2) on frame 230.
    view_frames(230 - 101 + 25);
    const Screenshot award = shot_of_next_frame();
    save(award, "effects_level_goal_award.png");
    EXPECT_EQ(glint_blocks_block_number, 2);  // one block awarded
    const int cx = 284 + 46 * 1 + 23, cy = 102 + 42 * 2 + 21;
    EXPECT_GT(bright_pixels(award, cx - 120, cy - 100, cx + 120, cy + 140), 300);
    close_display();
}

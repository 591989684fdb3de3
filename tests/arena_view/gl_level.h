// A level on the OpenGL backend with the shipped pictures, for the tests that read the
// game screen back: level 2 on a given board over its background picture, with the hand
// cursor and level 2's frame colour.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/level_tables.h"
#include "arena_view/view_play.h"
#include "flow/game_world.h"
#include "support/gl_screen.h"

// With the effects' pictures too when with_effects (their clouds then drift behind the
// board). Fails the test where no display opens or the pictures are not there.
inline void start_gl_level_two(const std::vector<std::string>& board, bool with_effects) {
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    create_level_tables();
    Init_Level_Structure();
    load_game_screen_pictures(with_effects);
    ASSERT_NE(ingameblock1Image_set1, nullptr) << "the block pictures are not there";
    ASSERT_NE(arenaFramesImage1, nullptr);
    view_background = load_image("incbin::gfx/bg/bg2.png", IMAGE_DEFAULT);
    view_hand = true;
    start_view_level(2, &board);
    Set_Arena_Frame_Color(1);  // level 2's frame colour
}

// The screen with the next frame drawn, read back before it is presented.
inline Screenshot shot_of_next_frame() {
    view_frame(view_background, view_hand);
    Screenshot s = take_screenshot();
    present_frame();
    return s;
}

// Block graphic sets and frame colours per level, and the start-up loads of the
// presentation's pictures and tables.
#include <gtest/gtest.h>

#include "arena_view/arena_view_startup.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/counters.h"
#include "arena_view/text_sprites.h"
#include "startup/background_themes.h"
#include "view_fixture.h"

namespace {

// The set the ten current strips point at, or 0 when they disagree.
int current_set() {
    for (int s = 1; s <= 3; ++s) {
        bool all = true;
        for (int c = 1; c <= 5; ++c) {
            all = all && current_block_strip(c) && current_block_strip(c)->path == block_name(s, c, "Idle");
            all = all && current_special_strip(c) && current_special_strip(c)->path == block_name(s, c, "special");
        }
        if (all) return s;
    }
    return 0;
}

}  // namespace

TEST(BlockSets, TheSetOfEachLevel) {
    start_view_test();
    struct Case { int level, set; };
    const Case cases[] = {{1, 1},  {5, 1},  {6, 2},  {10, 2}, {11, 1}, {26, 2}, {30, 2}, {31, 1},
                          {50, 2}, {51, 1}, {54, 1}, {55, 3}, {0, 1},  {-4, 1}, {56, 1}, {99, 1}};
    for (const Case& c : cases) {
        Init_Block_Color_Set(c.level);
        EXPECT_EQ(current_set(), c.set) << "level " << c.level;
    }
    // A retry of the same level shows the same set again.
    Init_Block_Color_Set(26);
    Init_Block_Color_Set(26);
    EXPECT_EQ(current_set(), 2);
    EXPECT_EQ(current_block_strip(0), nullptr);
    EXPECT_EQ(current_special_strip(6), nullptr);
}

TEST(BlockSets, FrameColoursAreClampedToTheSevenPictures) {
    start_view_test();
    struct Case { int colour; const char* file; };
    const Case cases[] = {{1, "gfx/arena_frame_1.png"}, {4, "gfx/arena_frame_4.png"}, {6, "gfx/arena_frame_6.png"},
                          {7, "gfx/arena_frame_7.png"}, {0, "gfx/arena_frame_1.png"}, {-2, "gfx/arena_frame_1.png"},
                          {8, "gfx/arena_frame_7.png"}, {55, "gfx/arena_frame_7.png"}};
    for (const Case& c : cases) {
        Set_Arena_Frame_Color(c.colour);
        ASSERT_NE(arenaFramesImage, nullptr);
        EXPECT_EQ(arenaFramesImage->path, c.file) << "colour " << c.colour;
    }
}

TEST(BlockSets, LevelsShowTheirSetAndFrame) {
    start_view_test();
    create_background_theme_table();
    // The level start's steps: the set from the level, the frame colour from the level's
    // pair in the theme table.
    struct Case { int level, set, frame_colour; };
    const Case cases[] = {{1, 1, 1}, {6, 2, 1}, {11, 1, 4}, {26, 2, 4}, {30, 2, 6}, {55, 3, 7}};
    for (const Case& c : cases) {
        int32_t theme = 0, colour = 0;
        Init_Block_Color_Set(c.level);
        background_theme_for_level(c.level, theme, colour);
        Set_Arena_Frame_Color(colour);
        EXPECT_EQ(current_set(), c.set) << "level " << c.level;
        EXPECT_EQ(arenaFramesImage->path, "gfx/arena_frame_" + std::to_string(c.frame_colour) + ".png")
            << "level " << c.level;
    }
}

TEST(PresentationStartup, LoadsEveryPictureInItsShapeAndStartsEmpty) {
    start_headless();
    set_auto_center_handles(true);
    load_text_and_back_layer_images();
    load_hand_and_block_strips();
    load_board_images();
    load_colour_streak_pictures_and_slots();
    create_text_sprite_slots();
    create_floating_number_tables();
    Counter_Effect_Init();
    // Every picture loads with the cells its users draw and a centred handle; the current
    // strips are set 1's.
    struct Case { ImageHandle img; int cells; };
    const Case cases[] = {
        {ingameblock5Image_set3, 150}, {ingameblock1ImageSpecial_set1, 29}, {ingameblock5ImageSpecial_set3, 29},
        {glow1_Image, 1},              {glow8_Image, 1},                    {ingameblock_explosion_Image, 1},
        {blockSelectImage, 1},         {arenaFramesImage, 1},               {arenaFramesImage7, 1},
        {textExcellentImage, 1},       {textNoMoreMovesBlurImage, 1},       {textHighscoreImage, 1},
        {arenabacklayerImage, 1},      {rgb_r_Image, 1},                    {rgb_b_Image, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.img) << "case " << &c - cases;
        EXPECT_EQ(image_cells(c.img), c.cells) << c.img->path;
        EXPECT_FLOAT_EQ(c.img->handle_x, image_width(c.img) / 2.0f) << c.img->path;
    }
    EXPECT_EQ(ingameblock3Image, ingameblock3Image_set1);
    EXPECT_EQ(ingameblock4ImageSpecial, ingameblock4ImageSpecial_set1);
    EXPECT_NE(arenaFramesImage, arenaFramesImage1);  // a load of its own
    for (int i = 0; i < TEXT_SLOTS; ++i) EXPECT_EQ(Texts_Active[i], 0);
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) EXPECT_EQ(effect_text_list_active[i], 0);
    for (int i = 0; i < RGB_EFFECT_MAX; ++i) EXPECT_EQ(rgb_effect_part_active[i], 0);
    EXPECT_EQ(transition_rate, 4);
    // The first level start's frame replaces the start-up copy.
    Set_Arena_Frame_Color(3);
    EXPECT_EQ(arenaFramesImage, arenaFramesImage3);
}

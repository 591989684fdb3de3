// Test pictures for the arena presentation: every handle the board, its effects and the
// number drawers use gets a small stand-in picture named after its real file, so the
// recorder's calls can be told apart by path. Cells are 4 x 4 pixels: the recorder does
// not look at pixels.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "arena/arena_board.h"
#include "arena/score.h"
#include "arena_view/arena_frames.h"
#include "arena_view/block_images.h"
#include "arena_view/board_draw.h"
#include "arena_view/explode_anim.h"
#include "arena_view/glow.h"
#include "arena_view/text_images.h"
#include "platform/video/draw.h"
#include "platform/video/image.h"
#include "platform/video/recorder.h"
#include "support/headless.h"

using Cells = std::vector<std::pair<int, int>>;  // board cells (x, y)

// The picture stays 4 x 4 opaque white however many cells it claims. Raising cells alone would not
// be enough: cell_spots is filled up to the same count with copies of spot 0, so that each index
// from 0 to cells - 1 has an entry.
inline ImageHandle named_picture(const std::string& name, int cells = 1) {
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    ImageHandle img = make_image(4, 4, px, true, IMAGE_FILTERED, name);
    img->cells = cells;
    img->cell_spots.resize(cells, img->cell_spots[0]);
    return img;
}

inline std::string block_name(int set, int colour, const char* kind) {
    return "gfx/blocks/Set" + std::to_string(set) + "/block" + std::to_string(colour) + kind + ".png";
}

// Stand-ins for every picture of the presentation; current strips on set 1.
inline void install_view_pictures() {
    set_auto_center_handles(true);
    // Indexed [set - 1][colour - 1]. The entries are addresses of the global handles, so the loop
    // below writes through them into the variables the drawing code reads.
    ImageHandle* idle[3][5] = {
        {&ingameblock1Image_set1, &ingameblock2Image_set1, &ingameblock3Image_set1, &ingameblock4Image_set1,
         &ingameblock5Image_set1},
        {&ingameblock1Image_set2, &ingameblock2Image_set2, &ingameblock3Image_set2, &ingameblock4Image_set2,
         &ingameblock5Image_set2},
        {&ingameblock1Image_set3, &ingameblock2Image_set3, &ingameblock3Image_set3, &ingameblock4Image_set3,
         &ingameblock5Image_set3}};
    ImageHandle* special[3][5] = {
        {&ingameblock1ImageSpecial_set1, &ingameblock2ImageSpecial_set1, &ingameblock3ImageSpecial_set1,
         &ingameblock4ImageSpecial_set1, &ingameblock5ImageSpecial_set1},
        {&ingameblock1ImageSpecial_set2, &ingameblock2ImageSpecial_set2, &ingameblock3ImageSpecial_set2,
         &ingameblock4ImageSpecial_set2, &ingameblock5ImageSpecial_set2},
        {&ingameblock1ImageSpecial_set3, &ingameblock2ImageSpecial_set3, &ingameblock3ImageSpecial_set3,
         &ingameblock4ImageSpecial_set3, &ingameblock5ImageSpecial_set3}};
    // The cell counts match the real strips: an Idle strip of 1920 x 320 holds 30 x 5 = 150 cells
    // of 64 px, and a special strip plays 29 cells.
    for (int s = 1; s <= 3; ++s) {
        for (int c = 1; c <= 5; ++c) {
            *idle[s - 1][c - 1] = named_picture(block_name(s, c, "Idle"), 150);
            *special[s - 1][c - 1] = named_picture(block_name(s, c, "special"), 29);
        }
    }
    // Called only after the strips of all three sets are filled, so that the set it selects
    // already has its pictures.
    Init_Block_Color_Set(1);
    blockSelectImage = named_picture("gfx/blockselect.png");
    ingameblock_explosion_Image = named_picture("gfx/blocks/block_explosion.png");
    ImageHandle* glows[] = {&glow1_Image, &glow2_Image, &glow3_Image, &glow4_Image,
                            &glow5_Image, &glow6_Image, &glow7_Image, &glow8_Image};
    // Handles count from 0 and files from 1: glows[0] is glow1_Image and gets gfx/glow/glow1.png.
    for (int i = 0; i < 8; ++i) *glows[i] = named_picture("gfx/glow/glow" + std::to_string(i + 1) + ".png");
    ImageHandle* frames[] = {&arenaFramesImage1, &arenaFramesImage2, &arenaFramesImage3, &arenaFramesImage4,
                             &arenaFramesImage5, &arenaFramesImage6, &arenaFramesImage7};
    for (int i = 0; i < 7; ++i)
        *frames[i] = named_picture("gfx/arena_frame_" + std::to_string(i + 1) + ".png");
    // Copies the handle, so it has to follow the loop; done earlier, the current frame would keep
    // the value arenaFramesImage1 had before.
    arenaFramesImage = arenaFramesImage1;
    // Ten digits and their ten glows, as in the real 640 x 128 sheet: cell d is a digit and cell d
    // + 10 its glow.
    scorefontsImage = named_picture("gfx/fonts/score.png", 20);
    // stems, sharp and blurred are walked with one index, so the three lists must keep the same
    // order and length. An entry out of step would give a text the path of another one, and tests
    // that pick calls by path would look at the wrong text.
    const char* stems[] = {"excellent", "bonus", "combo", "cleared", "failed", "glint", "area", "level",
                           "nomoremoves"};
    ImageHandle* sharp[] = {&textExcellentImage, &textBonusImage, &textComboImage, &textClearedImage,
                            &textFailedImage, &textGlintImage, &textAreaImage, &textLevelImage,
                            &textNoMoreMovesImage};
    ImageHandle* blurred[] = {&textExcellentBlurImage, &textBonusBlurImage, &textComboBlurImage,
                              &textClearedBlurImage, &textFailedBlurImage, &textGlintBlurImage,
                              &textAreaBlurImage, &textLevelBlurImage, &textNoMoreMovesBlurImage};
    for (int i = 0; i < 9; ++i) {
        *sharp[i] = named_picture(std::string("gfx/texts/") + stems[i] + ".png");
        *blurred[i] = named_picture(std::string("gfx/texts/") + stems[i] + "_blur.png");
    }
}

// The recorder with the stand-in pictures.
inline void start_view_test() {
    start_headless();
    install_view_pictures();
}

// The image calls made since the last presented frame.
inline std::vector<DrawCall> pending_image_calls() {
    // Keeps the recorder's order, so a test can also check what is drawn before what.
    std::vector<DrawCall> out;
    for (const DrawCall& c : recorder_pending_calls())
        if (c.kind == DrawCall::image_call) out.push_back(c);
    return out;
}

// Those of them whose path ends with suffix.
inline std::vector<DrawCall> pending_calls_of(const std::string& suffix) {
    std::vector<DrawCall> out;
    // The length test must come first: for a path shorter than suffix the subtraction would wrap
    // around and compare would throw. With suffix "_blur.png" (9 characters) the last 9 characters
    // of each path are compared, which picks the blurred texts only.
    for (const DrawCall& c : pending_image_calls())
        if (c.path.size() >= suffix.size() && c.path.compare(c.path.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(c);
    return out;
}

// Every board cell empty and at rest.
inline void clear_board() {
    // The grids are indexed [x][y], column first. Only these four grids are reset; score, glow,
    // flying blocks and other state keep their values.
    for (int y = 0; y < ARENA_TABLE_Y; ++y) {
        for (int x = 0; x < ARENA_TABLE_X; ++x) {
            arenaGrid[x][y] = 0;
            arenaGrid_Special[x][y] = 0;
            arenaGrid_PaintedArea[x][y] = 0;
            arenaGrid_BlockYOfs[x][y] = 0.0f;
        }
    }
}

/*
 * Runs the load steps for the score, meter, hand, block and rainbow pictures, then checks the cell
 * count and the centred handle of those that loaded. Centring is switched on before loading so
 * that it applies to the new images. A picture that did not load is skipped, so a pass does not
 * prove that it exists.
 */
#include <gtest/gtest.h>

#include "arena/progress_meter.h"
#include "arena/score.h"
#include "arena_view/block_images.h"
#include "effects/rainbows.h"
#include "support/headless.h"

// The load steps run whether or not the pictures are there yet; a picture that loads has
// the cells its users draw.
TEST(ArenaImages, LoadStepsGiveStripsOfTheRightShape) {
    start_headless();
    set_auto_center_handles(true);
    load_score_digit_image();
    load_score_twirl_image();
    load_meter_twirl_image();
    load_meter_images();
    load_hand_and_block_strips();
    load_rainbow_colour_images();
    struct Case { ImageHandle img; int cells; };
    const Case cases[] = {
        {scorefontsImage, 20},        {twirlScoreImage, 1},   {twirl1Image, 1},
        {meterBubbleImage, 1},        {meterColorImage, 1},   {meterBlackImage, 1},
        {meterEarthImage, 1},         {mousehandImage, 16},   {ingameblock1Image_set1, 150},
        {ingameblock4Image_set3, 150}, {rainbow1281Image, 1},
    };
    for (const Case& c : cases) {
        if (!c.img) continue;
        EXPECT_EQ(image_cells(c.img), c.cells) << c.img->path;
        EXPECT_FLOAT_EQ(c.img->handle_x, image_width(c.img) / 2.0f) << c.img->path;
    }
    // Colours run from 1 to 5, so both neighbours of that range must give no strip.
    EXPECT_EQ(current_block_strip(0), nullptr);
    EXPECT_EQ(current_block_strip(6), nullptr);
}

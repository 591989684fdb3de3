// The hand strip, the block strips and special-block strips of the three graphic sets,
// and the current strips that everything drawing a block goes through. The current
// strips are second references, pointed at one graphic set at every level start; all ten
// always refer to the same set.
#pragma once

#include "platform/video/image.h"

extern ImageHandle mousehandImage;  // 16 cells: the hand cursor, and the hint hand (cell 0)

extern ImageHandle ingameblock1Image_set1, ingameblock2Image_set1, ingameblock3Image_set1,
    ingameblock4Image_set1, ingameblock5Image_set1;
extern ImageHandle ingameblock1Image_set2, ingameblock2Image_set2, ingameblock3Image_set2,
    ingameblock4Image_set2, ingameblock5Image_set2;
extern ImageHandle ingameblock1Image_set3, ingameblock2Image_set3, ingameblock3Image_set3,
    ingameblock4Image_set3, ingameblock5Image_set3;

// Special-block strips: 29 cells of 64 x 64 each.
extern ImageHandle ingameblock1ImageSpecial_set1, ingameblock2ImageSpecial_set1,
    ingameblock3ImageSpecial_set1, ingameblock4ImageSpecial_set1, ingameblock5ImageSpecial_set1;
extern ImageHandle ingameblock1ImageSpecial_set2, ingameblock2ImageSpecial_set2,
    ingameblock3ImageSpecial_set2, ingameblock4ImageSpecial_set2, ingameblock5ImageSpecial_set2;
extern ImageHandle ingameblock1ImageSpecial_set3, ingameblock2ImageSpecial_set3,
    ingameblock3ImageSpecial_set3, ingameblock4ImageSpecial_set3, ingameblock5ImageSpecial_set3;

// The current block strips of colours 1..5, and the current special-block strips.
extern ImageHandle ingameblock1Image, ingameblock2Image, ingameblock3Image, ingameblock4Image,
    ingameblock5Image;
extern ImageHandle ingameblock1ImageSpecial, ingameblock2ImageSpecial, ingameblock3ImageSpecial,
    ingameblock4ImageSpecial, ingameblock5ImageSpecial;

// Start-up step: the hand, then set 1 colours 1..5, set 2 colours 1..5, set 3 colours 1..4,
// each a strip of 64 x 64 cells, filtered. Returns 0.
int load_hand_and_block_strips();
// Start-up step after it: set 3's colour-5 strip, the fifteen special strips (set 1
// colours 1..5, then set 2, then set 3; the first 29 of each sheet's 30 cells), then the
// current strips pointed at set 1. Returns 0.
int load_last_block_strip_and_special_strips();

// The current strip of colour 1..5; null for any other colour.
ImageHandle current_block_strip(int colour);
// The current special strip of colour 1..5; null for any other colour.
ImageHandle current_special_strip(int colour);

// The graphic set of a level: 1 for levels 1-5, 11-15, ..., 51-54, 2 for levels 6-10,
// 16-20, ..., 46-50, 3 for level 55; any level outside 1..55 gets set 1.
int block_set_for_level(int level);
// Points the ten current strips at the level's graphic set; loads nothing. Returns 0.
int Init_Block_Color_Set(int level);

// The hand strip and the block strips of the three graphic sets, and the current strips
// the board and the task icons draw through (pointed at the level's set at every level
// start).
#pragma once

#include "platform/image.h"

extern ImageHandle mousehandImage;  // 16 cells: the hand cursor, and the hint hand (cell 0)

extern ImageHandle ingameblock1Image_set1, ingameblock2Image_set1, ingameblock3Image_set1,
    ingameblock4Image_set1, ingameblock5Image_set1;
extern ImageHandle ingameblock1Image_set2, ingameblock2Image_set2, ingameblock3Image_set2,
    ingameblock4Image_set2, ingameblock5Image_set2;
extern ImageHandle ingameblock1Image_set3, ingameblock2Image_set3, ingameblock3Image_set3,
    ingameblock4Image_set3, ingameblock5Image_set3;

// The current block strips of colours 1..5, and the current special-block strips.
extern ImageHandle ingameblock1Image, ingameblock2Image, ingameblock3Image, ingameblock4Image,
    ingameblock5Image;
extern ImageHandle ingameblock1ImageSpecial, ingameblock2ImageSpecial, ingameblock3ImageSpecial,
    ingameblock4ImageSpecial, ingameblock5ImageSpecial;

// Start-up step: the hand, then set 1 colours 1..5, set 2 colours 1..5, set 3 colours 1..4,
// each a strip of 64 x 64 cells, filtered. Returns 0.
int load_hand_and_block_strips();
// The current strip of colour 1..5; null for any other colour.
ImageHandle current_block_strip(int colour);
// Points the current strips at the level's graphic set. Returns 0.
int Init_Block_Color_Set(int level);

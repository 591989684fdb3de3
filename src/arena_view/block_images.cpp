/*
 * Loads the block strips of three graphic sets and switches between them by copying handles.
 * Tables of handle addresses turn a set and a colour into the right global, so loading and
 * switching can be plain loops. The two loading steps must run in order, since the second copies
 * set 1 into the current strips, and a level start may switch sets only after both. Drawing code
 * then asks for a strip by colour and need not know the set.
 */
#include "arena_view/block_images.h"

#include <string>

ImageHandle mousehandImage = nullptr;
ImageHandle ingameblock1Image_set1 = nullptr, ingameblock2Image_set1 = nullptr,
            ingameblock3Image_set1 = nullptr, ingameblock4Image_set1 = nullptr,
            ingameblock5Image_set1 = nullptr;
ImageHandle ingameblock1Image_set2 = nullptr, ingameblock2Image_set2 = nullptr,
            ingameblock3Image_set2 = nullptr, ingameblock4Image_set2 = nullptr,
            ingameblock5Image_set2 = nullptr;
ImageHandle ingameblock1Image_set3 = nullptr, ingameblock2Image_set3 = nullptr,
            ingameblock3Image_set3 = nullptr, ingameblock4Image_set3 = nullptr,
            ingameblock5Image_set3 = nullptr;
ImageHandle ingameblock1ImageSpecial_set1 = nullptr, ingameblock2ImageSpecial_set1 = nullptr,
            ingameblock3ImageSpecial_set1 = nullptr, ingameblock4ImageSpecial_set1 = nullptr,
            ingameblock5ImageSpecial_set1 = nullptr;
ImageHandle ingameblock1ImageSpecial_set2 = nullptr, ingameblock2ImageSpecial_set2 = nullptr,
            ingameblock3ImageSpecial_set2 = nullptr, ingameblock4ImageSpecial_set2 = nullptr,
            ingameblock5ImageSpecial_set2 = nullptr;
ImageHandle ingameblock1ImageSpecial_set3 = nullptr, ingameblock2ImageSpecial_set3 = nullptr,
            ingameblock3ImageSpecial_set3 = nullptr, ingameblock4ImageSpecial_set3 = nullptr,
            ingameblock5ImageSpecial_set3 = nullptr;
// These are copies of set handles, not loads of their own, so releasing a picture through one of
// them would also invalidate the set's handle.
ImageHandle ingameblock1Image = nullptr, ingameblock2Image = nullptr, ingameblock3Image = nullptr,
            ingameblock4Image = nullptr, ingameblock5Image = nullptr;
ImageHandle ingameblock1ImageSpecial = nullptr, ingameblock2ImageSpecial = nullptr,
            ingameblock3ImageSpecial = nullptr, ingameblock4ImageSpecial = nullptr,
            ingameblock5ImageSpecial = nullptr;

constexpr int BLOCK_STRIP_CELLS = 150;    // cells of a block strip
// The last loaded cell is therefore 28, the same limit at which board_draw.cpp clamps and wraps
// the special animation; the two must change together.
constexpr int SPECIAL_STRIP_CELLS = 29;   // cells loaded of a special strip's 30
constexpr int HAND_STRIP_CELLS = 16;      // cells of the hand strip
constexpr int BLOCK_SETS = 3;             // graphic sets
constexpr int BLOCK_COLOURS = 5;          // block colours 1..5
constexpr int LAST_LEVEL = 55;            // the level with a set of its own

// The strips of each set, [set - 1][colour - 1].
static ImageHandle* const block_strips[BLOCK_SETS][BLOCK_COLOURS] = {
    {&ingameblock1Image_set1, &ingameblock2Image_set1, &ingameblock3Image_set1,
     &ingameblock4Image_set1, &ingameblock5Image_set1},
    {&ingameblock1Image_set2, &ingameblock2Image_set2, &ingameblock3Image_set2,
     &ingameblock4Image_set2, &ingameblock5Image_set2},
    {&ingameblock1Image_set3, &ingameblock2Image_set3, &ingameblock3Image_set3,
     &ingameblock4Image_set3, &ingameblock5Image_set3},
};
// Rows and columns must keep the order of block_strips, because a level change reads both tables
// with the same indices.
static ImageHandle* const special_strips[BLOCK_SETS][BLOCK_COLOURS] = {
    {&ingameblock1ImageSpecial_set1, &ingameblock2ImageSpecial_set1, &ingameblock3ImageSpecial_set1,
     &ingameblock4ImageSpecial_set1, &ingameblock5ImageSpecial_set1},
    {&ingameblock1ImageSpecial_set2, &ingameblock2ImageSpecial_set2, &ingameblock3ImageSpecial_set2,
     &ingameblock4ImageSpecial_set2, &ingameblock5ImageSpecial_set2},
    {&ingameblock1ImageSpecial_set3, &ingameblock2ImageSpecial_set3, &ingameblock3ImageSpecial_set3,
     &ingameblock4ImageSpecial_set3, &ingameblock5ImageSpecial_set3},
};
// Pointers to the globals let a set change overwrite the handles in place, so code that reads the
// globals directly sees the new set too.
static ImageHandle* const current_strips[BLOCK_COLOURS] = {
    &ingameblock1Image, &ingameblock2Image, &ingameblock3Image, &ingameblock4Image, &ingameblock5Image};
static ImageHandle* const current_specials[BLOCK_COLOURS] = {
    &ingameblock1ImageSpecial, &ingameblock2ImageSpecial, &ingameblock3ImageSpecial,
    &ingameblock4ImageSpecial, &ingameblock5ImageSpecial};

// Set 2, colour 3 and kind "Idle" give gfx/blocks/Set2/block3Idle.png. The kind goes into the name
// unchanged, so its upper or lower case must match the file.
static std::string block_path(int set, int colour, const char* kind) {
    return "incbin::gfx/blocks/Set" + std::to_string(set) + "/block" + std::to_string(colour) + kind +
           ".png";
}

int load_hand_and_block_strips() {
    mousehandImage = load_strip("incbin::gfx/mousehand.png", 64, 64, 0, HAND_STRIP_CELLS, IMAGE_FILTERED);
    // Runs 14 times, one short of the full 15. For example, i = 7 gives set 2, colour 3, and the
    // last, i = 13, gives set 3, colour 4.
    for (int i = 0; i < BLOCK_SETS * BLOCK_COLOURS - 1; ++i) {
        const int set = 1 + i / BLOCK_COLOURS, colour = 1 + i % BLOCK_COLOURS;
        *block_strips[set - 1][colour - 1] =
            load_strip(block_path(set, colour, "Idle"), 64, 64, 0, BLOCK_STRIP_CELLS, IMAGE_FILTERED);
    }
    return 0;
}

int load_last_block_strip_and_special_strips() {
    // This is the one idle strip that the loop in load_hand_and_block_strips leaves out.
    ingameblock5Image_set3 = load_strip(block_path(3, 5, "Idle"), 64, 64, 0, BLOCK_STRIP_CELLS, IMAGE_FILTERED);
    for (int set = 1; set <= BLOCK_SETS; ++set)
        for (int colour = 1; colour <= BLOCK_COLOURS; ++colour)
            *special_strips[set - 1][colour - 1] =
                load_strip(block_path(set, colour, "special"), 64, 64, 0, SPECIAL_STRIP_CELLS, IMAGE_FILTERED);
    // Handles are copied by value, so this has to follow the loads; a strip loaded afterwards
    // would not reach the current set.
    for (int c = 0; c < BLOCK_COLOURS; ++c) *current_strips[c] = *block_strips[0][c];
    for (int c = 0; c < BLOCK_COLOURS; ++c) *current_specials[c] = *special_strips[0][c];
    return 0;
}

ImageHandle current_block_strip(int colour) {
    // The check keeps a colour such as 0 from reading before the table, and draw_cell takes the
    // null result as nothing to draw.
    if (colour < 1 || colour > BLOCK_COLOURS) return nullptr;
    return *current_strips[colour - 1];
}

ImageHandle current_special_strip(int colour) {
    if (colour < 1 || colour > BLOCK_COLOURS) return nullptr;
    return *current_specials[colour - 1];
}

int block_set_for_level(int level) {
    // Each threshold passed flips the set: 2 after 5, 15, 25, ..., 1 after 10, 20, ...
    int set = 1;
    // The last threshold passed decides. Level 17 passes 5, 10 and 15, giving 2, 1, 2, so it ends
    // with set 2. The comparison is strict: level 5 is still set 1 and level 6 is the first with
    // set 2.
    for (int threshold = 5; threshold <= 50; threshold += 5)
        if (level > threshold) set = (threshold / 5) % 2 == 1 ? 2 : 1;
    // Must come after the loop, which leaves level 55 with set 1 because 50 / 5 is even.
    if (level == LAST_LEVEL) set = 3;
    return set;
}

int Init_Block_Color_Set(int level) {
    // The result is 1, 2 or 3 for whatever level comes in, so set - 1 is a valid row in both
    // tables.
    const int set = block_set_for_level(level);
    for (int c = 0; c < BLOCK_COLOURS; ++c) {
        *current_strips[c] = *block_strips[set - 1][c];
        *current_specials[c] = *special_strips[set - 1][c];
    }
    return 0;
}

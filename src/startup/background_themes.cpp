/*
 * Fills a flat table of theme and frame colour pairs from a pattern of five levels with a few
 * exceptions, and looks pairs up with a bounds check.
 */
#include "startup/background_themes.h"

int32_t bg_frame_table[BG_FRAME_TABLE_SIZE] = {};

namespace {
constexpr int LEVEL_COUNT = 55;
constexpr int LEVELS_PER_DIMENSION = 5;
// Theme and frame colour of the k-th level of a dimension.
constexpr int32_t BASE_THEME[LEVELS_PER_DIMENSION] = {1, 2, 3, 4, 5};
constexpr int32_t BASE_FRAME[LEVELS_PER_DIMENSION] = {4, 1, 2, 5, 3};
}  // namespace

void create_background_theme_table() {
    for (int i = 0; i < BG_FRAME_TABLE_SIZE; ++i) bg_frame_table[i] = 1;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        // Level 13 gives k 2, so theme 3 and frame 2 go to elements 24 and 25.
        int k = (level - 1) % LEVELS_PER_DIMENSION;
        int32_t theme = BASE_THEME[k], frame = BASE_FRAME[k];
        if (level == 1 || level == 6) frame = 1;
        // Overrides come after the pattern: level 30 starts as 5 and 3 and ends as 3 and 6.
        if (level >= 26 && level <= 30) theme = 3;
        if (level == 30) frame = 6;
        if (level == 55) frame = 7;
        bg_frame_table[2 * (level - 1)] = theme;
        bg_frame_table[2 * (level - 1) + 1] = frame;
    }
}

void background_theme_for_level(int level, int32_t& theme, int32_t& frame_colour) {
    // Widened first, so an extreme level cannot overflow; 59 reads spares, 60 is refused.
    int64_t first = 2 * (static_cast<int64_t>(level) - 1);
    if (first < 0 || first + 1 >= BG_FRAME_TABLE_SIZE) {
        theme = 1;
        frame_colour = 1;
        return;
    }
    theme = bg_frame_table[first];
    frame_colour = bg_frame_table[first + 1];
}

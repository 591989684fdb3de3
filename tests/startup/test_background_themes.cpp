/*
 * Checks the table of background themes and frame colours, and the lookup that reads one level's
 * pair. Each test builds the table first, so neither relies on the other having run.
 */
#include <gtest/gtest.h>

#include "startup/background_themes.h"

TEST(BackgroundThemeTable, HoldsEveryLevelsThemeAndFrameColour) {
    create_background_theme_table();
    // (theme, frame colour) of the five levels of each dimension.
    const int rows[11][5][2] = {
        {{1, 1}, {2, 1}, {3, 2}, {4, 5}, {5, 3}}, {{1, 1}, {2, 1}, {3, 2}, {4, 5}, {5, 3}},
        {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}}, {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}},
        {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}}, {{3, 4}, {3, 1}, {3, 2}, {3, 5}, {3, 6}},
        {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}}, {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}},
        {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}}, {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 3}},
        {{1, 4}, {2, 1}, {3, 2}, {4, 5}, {5, 7}},
    };
    for (int level = 1; level <= 55; ++level) {
        // Level 30 gives rows[5][4], {3, 6}, which the flat table holds at entries 58 and 59.
        const int* pair = rows[(level - 1) / 5][(level - 1) % 5];
        EXPECT_EQ(bg_frame_table[2 * (level - 1)], pair[0]) << "level " << level;
        EXPECT_EQ(bg_frame_table[2 * (level - 1) + 1], pair[1]) << "level " << level;
    }
    // Fifty-five levels of two entries fill 0 to 109.
    for (int i = 110; i < BG_FRAME_TABLE_SIZE; ++i) EXPECT_EQ(bg_frame_table[i], 1) << i;
}

TEST(BackgroundThemeTable, ReadsStayInsideTheTable) {
    create_background_theme_table();
    struct Case {
        // Past 55 the answer is 1, 1, as it is for zero, negatives and 1 << 30, a level whose
        // double overflows a 32-bit int.
        int level, theme, frame;
    } cases[] = {{1, 1, 1}, {11, 1, 4}, {30, 3, 6}, {55, 5, 7}, {56, 1, 1},
                 {59, 1, 1}, {60, 1, 1}, {0, 1, 1}, {-7, 1, 1}, {1 << 30, 1, 1}};
    for (const Case& c : cases) {
        // No case expects -1, so an output left unwritten fails.
        int32_t theme = -1, frame = -1;
        background_theme_for_level(c.level, theme, frame);
        EXPECT_EQ(theme, c.theme) << c.level;
        EXPECT_EQ(frame, c.frame) << c.level;
    }
}

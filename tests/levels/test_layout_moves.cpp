#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "arena/arena_board.h"
#include "arena/hint_path.h"
#include "levels/layout_fixture.h"
#include "levels/level_files.h"
#include "platform/files/store.h"

namespace {

// The group of (x, y) on the board as it stands, by a plain fill.
size_t group_size(int x, int y) {
    Layout b{};
    for (int yy = 0; yy < 10; ++yy)
        for (int xx = 0; xx < 8; ++xx) b[yy][xx] = arenaGrid[xx][yy];
    for (auto& g : groups_of_two_or_more(b))
        for (auto [gx, gy] : g)
            if (gx == x && gy == y) return g.size();
    return 0;
}

// The found stroke starts at (x, y), steps orthogonally, never twice onto one block, stays
// on the start block's colour and covers its whole group.
void expect_stroke_covers_group(int level, int x, int y) {
    ASSERT_EQ(HintPath_Found_X[1], x);
    ASSERT_EQ(HintPath_Found_Y[1], y);
    std::set<std::pair<int, int>> seen;
    for (int k = 1; k <= HintPath_Found_Len; ++k) {
        int fx = HintPath_Found_X[k], fy = HintPath_Found_Y[k];
        EXPECT_EQ(arenaGrid[fx][fy], arenaGrid[x][y]) << level;
        EXPECT_TRUE(seen.insert({fx, fy}).second) << level;
        if (k > 1) {
            EXPECT_EQ(std::abs(fx - HintPath_Found_X[k - 1]) + std::abs(fy - HintPath_Found_Y[k - 1]), 1)
                << level;
        }
    }
    EXPECT_EQ(static_cast<size_t>(HintPath_Found_Len), group_size(x, y)) << level;
}

}  // namespace

// No level opens on "NO MORE MOVES": from some start block the game's own search, with
// its visit budget, paints a whole group.
TEST(LayoutMoves, TheSearchFindsAStrokeInEveryShippedLevel) {
    register_embedded_assets();
    for (int level = 1; level <= 55; ++level) {
        Load_Arena_Data(level);
        int starts = 0;
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x < ARENA_WIDTH; ++x) {
                Find_Hint_Path(x, y);
                if (!HintPath_Found) continue;
                ++starts;
                expect_stroke_covers_group(level, x, y);
            }
        EXPECT_GT(starts, 0) << "level " << level << " opens without a move";
    }
}

// The forced first moves: the one group of levels 8, 14 and 24 is paintable whole.
TEST(LayoutMoves, ForcedMovesArePaintable) {
    register_embedded_assets();
    const int levels[3] = {8, 14, 24};
    const int sizes[3] = {50, 3, 30};
    for (int i = 0; i < 3; ++i) {
        Load_Arena_Data(levels[i]);
        bool found = false;
        for (int y = 0; y < ARENA_HEIGHT && !found; ++y)
            for (int x = 0; x < ARENA_WIDTH && !found; ++x) {
                Find_Hint_Path(x, y);
                found = HintPath_Found == 1;
            }
        ASSERT_TRUE(found) << levels[i];
        EXPECT_EQ(HintPath_Found_Len, sizes[i]) << levels[i];
    }
}

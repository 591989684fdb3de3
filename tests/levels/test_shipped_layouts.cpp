/*
 * Pins down the contents of the 55 shipped layouts: file sizes, colour counts, exact rows, groups
 * and patterns. The layouts come through shipped_layout and shipped_flags as [y][x] arrays, so the
 * global game board plays no part. Changing a shipped level file means updating the numbers here
 * with it.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "levels/layout_fixture.h"
#include "platform/files/store.h"

namespace {

// Index c holds the number of cells of colour c. Values outside 0 to 5 are not counted, so a stray
// one shows as a sum below 80.
std::array<int, 6> counts_of(const Layout& b) {
    std::array<int, 6> n{};
    for (auto& row : b)
        for (int c : row)
            if (c >= 0 && c <= 5) ++n[c];
    return n;
}

// Takes the digits in reading order and skips everything else, so the spaces serve the reader
// alone. The tenth digit has i = 9 and goes to row 1, column 1. More than 80 digits would run past
// the array.
Layout parse(const char* rows) {
    Layout b{};
    int i = 0;
    for (const char* p = rows; *p; ++p)
        if (*p >= '0' && *p <= '9') {
            b[i / 8][i % 8] = *p - '0';
            ++i;
        }
    return b;
}

int alternating_rows(const Layout& b) {
    int n = 0;
    for (auto& row : b) {
        // Without this, a row of one single colour would count as alternating, since every cell
        // also equals the one two before it.
        bool alt = row[0] != row[1];
        for (int x = 2; x < 8; ++x) alt = alt && row[x] == row[x - 2];
        n += alt;
    }
    return n;
}

}  // namespace

TEST(ShippedLayouts, EveryFileIsAFullBoardOfOrdinaryBlocks) {
    register_embedded_assets();
    std::set<Layout> distinct;
    for (int level = 1; level <= 55; ++level) {
        EmbeddedFile f;
        ASSERT_TRUE(find_embedded_file("Levels/level" + std::to_string(level) + ".glt", f));
        EXPECT_EQ(f.length, 640) << level;
        Layout b = shipped_layout(level);
        auto n = counts_of(b);
        EXPECT_EQ(n[1] + n[2] + n[3] + n[4] + n[5], 80) << "colours outside 1..5 in " << level;
        for (int c = 1; c <= 5; ++c) {
            EXPECT_GE(n[c], 2) << level << " colour " << c;
            EXPECT_LE(n[c], 51) << level << " colour " << c;
        }
        for (auto& row : shipped_flags(level))
            for (int f : row) EXPECT_EQ(f, 0) << level;
        // Equal layouts collapse into one entry, so a size of 55 at the end means that no two
        // levels are the same.
        distinct.insert(b);
    }
    EXPECT_EQ(distinct.size(), 55u);
}

TEST(ShippedLayouts, ColourTotalsAndLargeColours) {
    std::array<int, 6> total{};
    std::set<int> big;
    for (int level = 1; level <= 55; ++level) {
        auto n = counts_of(shipped_layout(level));
        for (int c = 1; c <= 5; ++c) {
            total[c] += n[c];
            // A set, so a level with two such colours is still listed once.
            if (n[c] >= 30) big.insert(level);
        }
    }
    // The five totals add up to 4400, which is 55 levels of 80 cells.
    EXPECT_EQ(total[1], 650);
    EXPECT_EQ(total[2], 987);
    EXPECT_EQ(total[3], 932);
    EXPECT_EQ(total[4], 819);
    EXPECT_EQ(total[5], 1012);
    EXPECT_EQ(big, (std::set<int>{8, 19, 23, 24, 32, 36, 45, 54, 55}));
    // Level, then its colour and how many cells have it.
    const std::map<int, std::pair<int, int>> dominated = {
        {8, {2, 51}}, {45, {2, 47}}, {19, {4, 40}}, {23, {2, 38}}, {54, {5, 37}}};
    for (auto [level, want] : dominated)
        EXPECT_EQ(counts_of(shipped_layout(level))[want.first], want.second) << level;
}

TEST(ShippedLayouts, GivenLayoutsAreExact) {
    EXPECT_EQ(shipped_layout(1), parse("32214324 41352253 34433322 35435122 11252255"
                                       "55335111 51243322 32245155 22541333 35145533"));
    EXPECT_EQ(shipped_layout(8), parse("31323453 54545145 22222222 22322322 22522522"
                                       "22222222 23222242 25222232 23535352 22222222"));
    EXPECT_EQ(shipped_layout(55), parse("32342452 23224115 33342451 21232315 12123142"
                                        "21432355 12452524 21335242 21152524 21222422"));
    auto one = counts_of(shipped_layout(1));
    EXPECT_EQ(one, (std::array<int, 6>{0, 12, 19, 21, 10, 18}));
    size_t largest = 0;
    for (auto& g : groups_of_two_or_more(shipped_layout(1))) largest = std::max(largest, g.size());
    EXPECT_EQ(largest, 5u);
}

TEST(ShippedLayouts, ForcedFirstMoves) {
    // Level, then the colour and size of its one group. Level 8 has 51 cells of colour 2 but a
    // group of 50, because the 2 at x = 3 in the top row touches no other.
    const std::map<int, std::pair<int, size_t>> single = {{8, {2, 50}}, {14, {5, 3}}, {24, {5, 30}}};
    for (int level = 1; level <= 55; ++level) {
        Layout b = shipped_layout(level);
        auto groups = groups_of_two_or_more(b);
        auto it = single.find(level);
        if (it == single.end()) {
            EXPECT_GE(groups.size(), 2u) << level;
            continue;
        }
        ASSERT_EQ(groups.size(), 1u) << level;
        EXPECT_EQ(groups[0].size(), it->second.second) << level;
        // Cells are (x, y) while the layout is [y][x], hence the swap in the next check.
        auto [x, y] = groups[0][0];
        EXPECT_EQ(b[y][x], it->second.first) << level;
    }
}

TEST(ShippedLayouts, PatternedLevels) {
    Layout d = shipped_layout(14);
    // Cells with x + y = s share a diagonal: s = 3 runs from (3, 0) to (0, 3). The last one is 7 +
    // 9 = 16, and the test on s - y keeps x on the board.
    for (int s = 0; s <= 16; ++s) {
        std::set<int> colours;
        for (int y = 0; y < 10; ++y)
            if (s - y >= 0 && s - y < 8) colours.insert(d[y][s - y]);
        EXPECT_EQ(colours.size(), 1u) << "diagonal " << s;
    }
    EXPECT_EQ(alternating_rows(shipped_layout(36)), 6);
    EXPECT_EQ(alternating_rows(shipped_layout(48)), 6);
    // Each row reads the same from both ends, so half of it is enough to compare.
    for (auto& row : shipped_layout(34))
        for (int x = 0; x < 4; ++x) EXPECT_EQ(row[x], row[7 - x]);
}

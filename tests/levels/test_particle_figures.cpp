/*
 * Checks how particle figures are loaded into the shared tables Particle_Figures_X and
 * Particle_Figures_Y. Particles_Load_InGame appends a file's points at
 * Particle_Figures_XY_WritePos, advances that position, and notes the start and count under the
 * figure's number. A file is a count followed by x, y pairs of little-endian ints; the shipped
 * ones carry one more pair than they count. The write position is global, so each test that loads
 * sets it first, directly or through load_shipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "effects/particle_figures.h"
#include "platform/files/store.h"

namespace {

// What figure n must look like once loaded, at index n - 1 of the table below. Each start is the
// sum of the counts before it: 79, then 79 + 87 = 166, then 166 + 41 = 207. The ranges are
// inclusive and cover the stored points, not the extra last pair.
struct Shipped {
    int count, start;
    int fx, fy;          // first point
    int x0, x1, y0, y1;  // ranges
};
const Shipped k_figures[18] = {
    {79, 0, 380, 350, 321, 495, 175, 350},     {87, 79, 384, 345, 315, 495, 161, 345},
    {41, 166, 398, 300, 382, 436, 77, 300},    {85, 207, 401, 298, 222, 408, 124, 301},
    {52, 292, 401, 300, 401, 518, 141, 300},   {110, 344, 398, 299, 299, 513, 195, 360},
    {94, 454, 399, 302, 383, 447, 82, 302},    {77, 548, 400, 300, 202, 400, 119, 342},
    {178, 625, 396, 300, 254, 600, 142, 419},  {49, 803, 397, 300, 361, 490, 128, 325},
    {105, 852, 402, 296, 345, 483, 238, 330},  {111, 957, 401, 344, 353, 451, 32, 344},
    {100, 1068, 401, 307, 204, 552, 122, 412}, {71, 1168, 406, 290, 350, 444, 259, 319},
    {143, 1239, 409, 298, 249, 588, 164, 426}, {116, 1382, 429, 221, 274, 503, 203, 384},
    {111, 1498, 390, 197, 268, 534, 177, 434}, {246, 1609, 401, 296, 200, 558, 152, 402},
};

std::string figure_path(int n) { return "incbin::ParticleSave/part" + std::to_string(n) + ".par"; }

// Rewinds the write position and loads the figures in number order, which is what fixes their
// starts. Figures count from 1, so the default skip of 0 leaves none out; a skipped one is asked
// for under a name that does not exist.
void load_shipped(int skip = 0) {
    register_embedded_assets();
    Particle_Figures_XY_WritePos = 0;
    for (int n = 1; n <= 18; ++n)
        Particles_Load_InGame(n, n == skip ? "incbin::ParticleSave/missing.par" : figure_path(n));
}

struct Point {
    int x, y;
};
// Copies figure n out of the shared tables by its start and count, so index 0 is the figure's own
// first point.
std::vector<Point> stored(int n) {
    std::vector<Point> out;
    for (int k = 0; k < Particle_Figures_ParticleCount[n]; ++k) {
        int i = Particle_Figures_StartPos[n] + k;
        out.push_back({Particle_Figures_X[i], Particle_Figures_Y[i]});
    }
    return out;
}

// A figure file built in the test and registered under name.
void register_figure(const std::string& name, std::vector<int32_t> ints, int cut_bytes = 0) {
    static std::deque<std::vector<unsigned char>> kept;  // the store keeps the bytes
    // A deque keeps this vector in place when later files are added, so the pointer handed to the
    // store stays good.
    std::vector<unsigned char>* bytes = &kept.emplace_back();
    for (int32_t v : ints)
        for (int i = 0; i < 4; ++i) bytes->push_back(static_cast<unsigned char>(uint32_t(v) >> (8 * i)));
    // Cuts from the end to make a truncated file. cut_bytes must not exceed the bytes built, or
    // the unsigned size wraps round.
    bytes->resize(bytes->size() - cut_bytes);
    Register_Embedded_File(name, bytes->data(), static_cast<int>(bytes->size()));
}

}  // namespace

TEST(ParticleFigures, StartUpLoadsPackTheEighteenFigures) {
    load_shipped();
    // The counts of all eighteen figures add up to 1855, so they lie end to end without gaps.
    EXPECT_EQ(Particle_Figures_XY_WritePos, 1855);
    for (int n = 1; n <= 18; ++n) {
        const Shipped& s = k_figures[n - 1];
        EXPECT_EQ(Particle_Figures_ParticleCount[n], s.count) << n;
        EXPECT_EQ(Particle_Figures_StartPos[n], s.start) << n;
        EmbeddedFile f;
        ASSERT_TRUE(find_embedded_file("ParticleSave/part" + std::to_string(n) + ".par", f));
        // Count, counted pairs and one extra pair: figure 1 has 4 + 8 * 80 = 644 bytes.
        EXPECT_EQ(f.length, 4 + 8 * (s.count + 1)) << n;
        auto pts = stored(n);
        EXPECT_EQ(pts[0].x, s.fx) << n;
        EXPECT_EQ(pts[0].y, s.fy) << n;
        // Start values beyond any expected coordinate, so the first point replaces all four.
        int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
        for (auto p : pts) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            // The extra pair of figures 9 and 18 is (0, 0), so storing it by mistake would be
            // caught here.
            EXPECT_FALSE(p.x == 0 && p.y == 0) << n;
        }
        EXPECT_EQ(x0, s.x0) << n;
        EXPECT_EQ(x1, s.x1) << n;
        EXPECT_EQ(y0, s.y0) << n;
        EXPECT_EQ(y1, s.y1) << n;
    }
    // Index 79 is the first point of figure 2, right behind the 79 points of figure 1.
    EXPECT_EQ(Particle_Figures_X[79], 384);
    EXPECT_EQ(Particle_Figures_Y[79], 345);
    // The last point of figure 18, just below the write position.
    EXPECT_EQ(Particle_Figures_X[1854], 528);
    EXPECT_EQ(Particle_Figures_Y[1854], 354);
    // load_shipped itself clears nothing, so these zeros rely on no earlier test in the same
    // process having stored points further up.
    for (int i = 1855; i < PARTICLE_FIGURE_POINTS; ++i) {
        ASSERT_EQ(Particle_Figures_X[i], 0) << i;
        ASSERT_EQ(Particle_Figures_Y[i], 0) << i;
    }
    for (int n : {0, 19, 50, 99}) {
        EXPECT_EQ(Particle_Figures_StartPos[n], 0);
        EXPECT_EQ(Particle_Figures_ParticleCount[n], 0);
    }
}

TEST(ParticleFigures, TheUnreadLastPairs) {
    register_embedded_assets();
    auto last_pair = [](int n) {
        EmbeddedFile f;
        find_embedded_file("ParticleSave/part" + std::to_string(n) + ".par", f);
        // Each byte is widened to unsigned before the shift, since a high byte of 0x80 or more
        // would not fit a signed int. The final cast brings the sign back.
        auto at = [&](int off) {
            return int32_t(uint32_t(f.data[off]) | uint32_t(f.data[off + 1]) << 8 |
                           uint32_t(f.data[off + 2]) << 16 | uint32_t(f.data[off + 3]) << 24);
        };
        // The pair fills the last eight bytes: x at 636 and y at 640 in the 644 bytes of figure 1.
        return std::pair<int, int>(at(f.length - 8), at(f.length - 4));
    };
    EXPECT_EQ(last_pair(1), (std::pair<int, int>(397, 354)));
    EXPECT_EQ(last_pair(9), (std::pair<int, int>(0, 0)));
    EXPECT_EQ(last_pair(18), (std::pair<int, int>(0, 0)));
    for (int n = 1; n <= 18; ++n) {
        if (n == 9 || n == 18) continue;
        auto p = last_pair(n);
        EXPECT_FALSE(p.first == 0 && p.second == 0) << n;
        // A real point inside an 800 by 600 area, so the pair left unread is not just padding.
        EXPECT_TRUE(p.first >= 0 && p.first < 800 && p.second >= 0 && p.second < 600) << n;
    }
}

// Strokes drawn by a hand: close points, a few rests, and jumps only between the strokes
// of the two faces.
TEST(ParticleFigures, StrokesAreHandDrawn) {
    load_shipped();
    for (int n = 1; n <= 18; ++n) {
        auto pts = stored(n);
        double sum = 0, longest = 0;
        int repeats = 0;
        for (size_t k = 1; k < pts.size(); ++k) {
            double d = std::hypot(pts[k].x - pts[k - 1].x, pts[k].y - pts[k - 1].y);
            sum += d;
            longest = std::max(longest, d);
            // Two equal points in a row count as a rest. Coordinates are whole numbers, so the
            // comparison with 0 is exact.
            repeats += d == 0;
        }
        // n points have n - 1 steps between them.
        double mean = sum / (pts.size() - 1);
        EXPECT_GE(mean, 4.0) << n;
        EXPECT_LE(mean, 18.0) << n;
        EXPECT_GE(repeats, 1) << n;
        EXPECT_LE(repeats, 16) << n;
        // Only figures 16 and 17 may jump further than 40 between neighbouring points.
        EXPECT_LE(longest, n == 16 || n == 17 ? 130.5 : 40.0) << n;
    }
}

TEST(ParticleFigures, FigureSeventeenStrokeByStroke) {
    load_shipped();
    auto pts = stored(17);
    ASSERT_EQ(pts.size(), 111u);
    // Outline 0..58, left eye 59..71, right eye 72..81, mouth 82..110.
    int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
    for (int k = 0; k < 59; ++k) {
        x0 = std::min(x0, pts[k].x), x1 = std::max(x1, pts[k].x);
        y0 = std::min(y0, pts[k].y), y1 = std::max(y1, pts[k].y);
    }
    // The outline alone spans the figure's whole range in the table above: 534 - 268 = 266 across
    // and 434 - 177 = 257 down.
    EXPECT_EQ(x1 - x0, 266);
    EXPECT_EQ(y1 - y0, 257);
    EXPECT_EQ(pts[0].x, 390);
    EXPECT_EQ(pts[0].y, 197);
    EXPECT_LE(std::hypot(pts[58].x - pts[0].x, pts[58].y - pts[0].y), 20.0);  // closed
    // The tables hold no mark between strokes, so the first and last point of each part are pinned
    // by index.
    auto at = [&](int k, int x, int y) { return pts[k].x == x && pts[k].y == y; };
    EXPECT_TRUE(at(59, 348, 222));
    EXPECT_TRUE(at(71, 357, 277));
    EXPECT_TRUE(at(72, 423, 217));
    EXPECT_TRUE(at(81, 445, 274));
    EXPECT_TRUE(at(82, 323, 285));
    EXPECT_TRUE(at(110, 498, 286));
    int bottom = 0;
    for (int k = 82; k <= 110; ++k) bottom = std::max(bottom, pts[k].y);
    EXPECT_EQ(bottom, 387);
    // Starts at the second point of the eye; at 59 it would compare with the end of the outline.
    for (int k = 60; k <= 71; ++k) EXPECT_GE(pts[k].y, pts[k - 1].y) << "left eye runs down";
    for (int k = 73; k <= 81; ++k) EXPECT_GE(pts[k].y, pts[k - 1].y) << "right eye runs down";
}

TEST(ParticleFigures, AMissingFileIsSkipped) {
    load_shipped(5);
    EXPECT_EQ(Particle_Figures_ParticleCount[5], 0);
    EXPECT_EQ(Particle_Figures_StartPos[5], 0);
    // Figure 6 moves down to where figure 5 would have begun, so a missing file leaves no gap.
    EXPECT_EQ(Particle_Figures_StartPos[6], 292);
    // Figure 5 has 52 points, which leaves 1803.
    EXPECT_EQ(Particle_Figures_XY_WritePos, 1855 - 52);
}

// Files that claim more than they hold, or more than fits, are refused: the figure is
// left empty and the write position stays.
TEST(ParticleFigures, FaultyFilesLoadNothing) {
    register_embedded_assets();
    register_figure("t/neg.par", {-3, 1, 2});
    register_figure("t/short.par", {3, 10, 11, 12, 13, 14});  // 3 points, only 2.5 pairs
    register_figure("t/cut.par", {2, 10, 11, 12, 13}, 1);     // last byte missing
    register_figure("t/nocount.par", {5}, 2);
    // Two points and an extra (0, 0) pair, the shape of a shipped file.
    register_figure("t/two.par", {2, 7, 8, 9, 10, 0, 0});
    register_figure("t/zero.par", {0, 0, 0});
    register_figure("t/noleftover.par", {1, 5, 6});           // the last pair is not needed

    // Starts away from 0, so a loader that ignored the position would be noticed. The points go to
    // 10 and 11, and the position ends at 12.
    Particle_Figures_XY_WritePos = 10;
    Particles_Load_InGame(20, "incbin::t/two.par");
    ASSERT_EQ(Particle_Figures_ParticleCount[20], 2);
    EXPECT_EQ(Particle_Figures_StartPos[20], 10);
    EXPECT_EQ(Particle_Figures_X[11], 9);
    EXPECT_EQ(Particle_Figures_Y[11], 10);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 12);

    for (const char* bad : {"incbin::t/neg.par", "incbin::t/short.par", "incbin::t/cut.par",
                            "incbin::t/nocount.par"}) {
        // Figure 20 still holds two points before the first refused file, so its count has to be
        // reset and not merely left alone.
        Particles_Load_InGame(20, bad);
        EXPECT_EQ(Particle_Figures_ParticleCount[20], 0) << bad;
        EXPECT_EQ(Particle_Figures_XY_WritePos, 12) << bad;
        EXPECT_EQ(Particle_Figures_X[12], 0) << bad;
        EXPECT_EQ(Particle_Figures_X[11], 9) << bad;
    }

    // A count of 0 is accepted: the start is set to the current position, but nothing is stored.
    Particles_Load_InGame(21, "incbin::t/zero.par");
    EXPECT_EQ(Particle_Figures_ParticleCount[21], 0);
    EXPECT_EQ(Particle_Figures_StartPos[21], 12);
    Particles_Load_InGame(22, "incbin::t/noleftover.par");
    EXPECT_EQ(Particle_Figures_ParticleCount[22], 1);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 13);

    // Figure numbers outside 1..99 load nothing.
    for (int index : {0, 100, -1, 1000}) {
        // The file itself is good, so only the figure number can be the reason for loading
        // nothing.
        Particles_Load_InGame(index, "incbin::t/two.par");
        EXPECT_EQ(Particle_Figures_XY_WritePos, 13) << index;
    }
    EXPECT_EQ(Particle_Figures_ParticleCount[0], 0);

    // The tables' last room: two points fit exactly at 5999, not at 6000.
    Particle_Figures_XY_WritePos = 5999;
    Particles_Load_InGame(30, "incbin::t/two.par");
    EXPECT_EQ(Particle_Figures_ParticleCount[30], 2);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 6001);
    Particle_Figures_XY_WritePos = 6000;
    // The second point would go to index 6001. The file is refused whole; the first point is not
    // stored by itself.
    Particles_Load_InGame(31, "incbin::t/two.par");
    EXPECT_EQ(Particle_Figures_ParticleCount[31], 0);
    EXPECT_EQ(Particle_Figures_XY_WritePos, 6000);
}

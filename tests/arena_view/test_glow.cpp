// The glow around the painted group: the pieces placed around a painted shape, and the
// delay, fade and pulse of its opacity.
#include <gtest/gtest.h>

#include <cmath>

#include "arena_view/glow.h"
#include "platform/video/display.h"
#include "view_fixture.h"

namespace {

struct Piece {
    int glow;  // picture 1..8
    float x, y;
};

// The pieces drawn for the painted cells, board corner at (ox, oy), glow on at full alpha.
std::vector<Piece> pieces_for(const Cells& painted, int ox = 284, int oy = 102) {
    clear_board();
    for (auto [x, y] : painted) arenaGrid_PaintedArea[x][y] = 1;
    blocks_glow_active = 1;
    present_frame();
    Outline_Draw_Glow(ox, oy);
    std::vector<Piece> out;
    for (const DrawCall& c : pending_image_calls()) {
        const size_t at = c.path.find("glow/glow");
        if (at != std::string::npos) out.push_back({c.path[at + 9] - '0', c.x, c.y});
    }
    return out;
}

bool operator==(const Piece& a, const Piece& b) { return a.glow == b.glow && a.x == b.x && a.y == b.y; }
std::ostream& operator<<(std::ostream& o, const Piece& p) {
    return o << "glow" << p.glow << "@(" << p.x << "," << p.y << ")";
}

}  // namespace

TEST(Glow, PiecesOfAPaintedL) {
    start_view_test();
    // An L: a bar down column 2 (rows 3..5) with a foot at (3, 5). All eight pieces show;
    // the inner corner above the foot gets none.
    const std::vector<Piece> got = pieces_for({{2, 3}, {2, 4}, {2, 5}, {3, 5}});
    auto P = [](int g, int c, int r, float dx, float dy) {
        return Piece{g, 284.0f + 46 * c + dx, 102.0f + 42 * r + dy};
    };
    const std::vector<Piece> want = {
        // (2, 3): above, top-right, right, left, top-left
        P(1, 2, 3, 32, -27), P(5, 2, 3, 78, -27), P(2, 2, 3, 78, 37), P(4, 2, 3, -32, 37), P(8, 2, 3, -32, -27),
        // (2, 4): right, left
        P(2, 2, 4, 78, 37), P(4, 2, 4, -32, 37),
        // (2, 5): below, bottom-left, left
        P(3, 2, 5, 32, 79), P(7, 2, 5, -32, 79), P(4, 2, 5, -32, 37),
        // (3, 5): above, top-right, right, bottom-right, below
        P(1, 3, 5, 32, -27), P(5, 3, 5, 78, -27), P(2, 3, 5, 78, 37), P(6, 3, 5, 78, 79), P(3, 3, 5, 32, 79),
    };
    EXPECT_EQ(got, want);
}

TEST(Glow, EdgesAndDiagonalNeighbours) {
    start_view_test();
    struct Case { const char* what; Cells painted; int pieces; };
    const Case cases[] = {
        {"a lone cell: four bands, four corners", {{4, 4}}, 8},
        {"a corner cell of the board still gets every piece", {{0, 0}}, 8},
        {"the bottom-right cell too", {{7, 9}}, 8},
        // Two cells touching at a corner: neither draws a corner piece at that point.
        {"diagonal pair", {{3, 3}, {4, 4}}, 14},
        {"a 2 x 2 square: no inner pieces", {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces_for(c.painted).size(), static_cast<size_t>(c.pieces)) << c.what;
    EXPECT_EQ(Outline_Is_Painted_Block(-1, 0), 0);
    EXPECT_EQ(Outline_Is_Painted_Block(8, 0), 0);
    EXPECT_EQ(Outline_Is_Painted_Block(0, 10), 0);
}

TEST(Glow, WaitsFadesInPulsesAndFadesOut) {
    start_view_test();
    Outline_Clear();
    clear_board();
    arenaGrid_PaintedArea[1][1] = 1;
    Outline_Glow_FadeIn();
    // The step of the call's own frame is the first; the alpha first rises in the tenth.
    for (int i = 1; i <= 9; ++i) Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.0f);
    Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.02f);
    for (int i = 0; i < 40; ++i) Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.7f);
    EXPECT_EQ(blocks_glow_fade_direction, 0);
    // Drawn additively at alpha x the pulse.
    present_frame();
    Outline_Draw_Glow(284, 102);
    const std::vector<DrawCall> calls = pending_image_calls();
    ASSERT_FALSE(calls.empty());
    const float pulse = 0.7f + 0.14f * static_cast<float>(std::sin(blocks_glow_sin1 * M_PI / 180)) +
                        0.03f * static_cast<float>(std::sin(blocks_glow_sin2 * M_PI / 180));
    EXPECT_NEAR(calls[0].state.alpha, 0.7f * pulse, 1e-5);
    EXPECT_EQ(calls[0].state.blend, Blend::additive);
    // Fading out: 0.03 a frame, then off.
    Outline_Glow_FadeOut();
    int frames = 0;
    while (blocks_glow_active == 1 && frames < 100) {
        Outline_Glow_Update_Anim();
        frames++;
    }
    EXPECT_EQ(frames, 24);
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.0f);
    present_frame();
    Outline_Draw_Glow(284, 102);
    EXPECT_TRUE(pending_image_calls().empty());
}

TEST(Glow, SteppingBackDuringTheDelayShowsNothing) {
    start_view_test();
    Outline_Clear();
    Outline_Glow_FadeIn();
    Outline_Glow_Update_Anim();
    Outline_Glow_Update_Anim();
    Outline_Glow_FadeOut();
    for (int i = 0; i < 7; ++i) Outline_Glow_Update_Anim();
    EXPECT_EQ(blocks_glow_active, 1);  // still waiting, transparent
    Outline_Glow_Update_Anim();        // the delay runs out: below 0 at once, off
    EXPECT_EQ(blocks_glow_active, 0);
    // A fade-in during a fade-out holds the alpha for the delay, then rises from it.
    blocks_glow_active = 1;
    blocks_glow_alpha = 0.4f;
    Outline_Glow_FadeOut();
    Outline_Glow_Update_Anim();
    Outline_Glow_FadeIn();
    const float held = blocks_glow_alpha;
    for (int i = 0; i < 9; ++i) Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_alpha, held);
    Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_alpha, held + 0.02f);
    // The level start's clear: off at once, the phases keep running.
    const float sin1 = blocks_glow_sin1;
    Outline_Clear();
    EXPECT_EQ(blocks_glow_active, 0);
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.0f);
    Outline_Glow_Update_Anim();
    EXPECT_FLOAT_EQ(blocks_glow_sin1, sin1 + 3.2f);
}

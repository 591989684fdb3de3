// Explosion sprites: the ripple of start delays back along the painted path, one sprite's
// course, the drawing, and the sprites a real stroke starts through the rules.
#include <gtest/gtest.h>

#include "arena/arena_group.h"
#include "arena/move_rules.h"
#include "platform/system/chance.h"
#include "platform/video/display.h"
#include "view_fixture.h"

namespace {

// A snake of n cells in painting order, row by row, alternating direction.
Cells snake(int n) {
    Cells cells;
    for (int i = 0; i < n; ++i) {
        const int y = i / 8, x = (y % 2 == 0) ? i % 8 : 7 - i % 8;
        cells.push_back({x, y});
    }
    return cells;
}

// The trail and the exploded cells of a stroke over cells, then the sprites started.
void explode(const Cells& cells) {
    Trail_Init();
    for (auto [x, y] : cells) {
        Trail_Add_BlockPosition(x, y);
        arenaGrid_ExplodeColor[x][y] = 2;
        arenaGrid_ParticleColor[x][y] = 2;
    }
    Arena_Explode_Anim_Init_Exploded_Area();
    ClearArena_ExplodeColor();
}

// The update (counting from 1) on which each cell's sprite reaches its first frame.
std::vector<int> first_frame_updates(const Cells& cells, int max_updates) {
    std::vector<int> at(cells.size(), 0);
    for (int u = 1; u <= max_updates; ++u) {
        Arena_Explode_Anim_Update();
        for (size_t i = 0; i < cells.size(); ++i)
            if (at[i] == 0 && arenaGrid_Explode_Anim_Frame[cells[i].first][cells[i].second] == 1) at[i] = u;
    }
    return at;
}

}  // namespace

TEST(ExplodeAnim, DelaysRippleBackAlongTheTrail) {
    start_view_test();
    InitArena_Explode_Anim();
    struct Case { int length; std::vector<int> delays_from_last; };
    const Case cases[] = {
        {1, {0}},
        {2, {0, 13}},
        {9, {0, 13, 24, 33, 40, 45, 48, 56, 64}},
        {12, {0, 13, 24, 33, 40, 45, 48, 56, 64, 72, 80, 88}},
        {80, {0, 13, 24, 33, 40, 45, 48, 56}},  // and the first cell 632
    };
    for (const Case& c : cases) {
        const Cells cells = snake(c.length);
        explode(cells);
        for (size_t i = 0; i < c.delays_from_last.size(); ++i) {
            const auto [x, y] = cells[cells.size() - 1 - i];
            EXPECT_EQ(arenaGrid_Explode_Anim_Delay[x][y], c.delays_from_last[i]) << c.length << " cells, i " << i;
            EXPECT_EQ(arenaGrid_Explode_Anim_On[x][y], 1);
        }
        if (c.length == 80) {
            EXPECT_EQ(arenaGrid_Explode_Anim_Delay[0][0], 632);
        }
    }
}

TEST(ExplodeAnim, FirstFramesFollowTheDelays) {
    start_view_test();
    InitArena_Explode_Anim();
    const Cells cells = snake(9);
    explode(cells);
    // Painting order: the first painted cell waits longest; delay 0 and 1 both flash on
    // update 1.
    const std::vector<int> expect = {64, 56, 48, 45, 40, 33, 24, 13, 1};
    EXPECT_EQ(first_frame_updates(cells, 70), expect);

    // An empty trail sets no delays: every exploded cell flashes on update 1.
    InitArena_Explode_Anim();
    Trail_Init();
    arenaGrid_ExplodeColor[5][5] = arenaGrid_ExplodeColor[6][5] = 3;
    Arena_Explode_Anim_Init_Exploded_Area();
    ClearArena_ExplodeColor();
    EXPECT_EQ(first_frame_updates({{5, 5}, {6, 5}}, 3), std::vector<int>({1, 1}));
}

TEST(ExplodeAnim, OneSpriteGrowsHoldsFadesAndSwitchesOff) {
    start_view_test();
    InitArena_Explode_Anim();
    explode({{3, 3}});
    const float start_angle = arenaGrid_Explode_Anim_Rotate[3][3];
    EXPECT_GE(start_angle, 0.0f);
    EXPECT_LE(start_angle, 90.0f);
    struct Step { int frame; float opacity, scale; };
    const Step steps[] = {{1, 0.17f, 0.4f},  {2, 0.34f, 0.6f},  {3, 0.51f, 0.8f}, {4, 0.68f, 1.0f},
                          {5, 0.85f, 1.2f},  {6, 1.0f, 1.2f},   {30, 1.0f, 1.2f}, {31, 0.98f, 1.16f},
                          {60, 0.40f, 0.0f}, {61, 0.38f, 0.0f}, {80, 0.0f, 0.0f}, {200, 0.0f, 0.0f}};
    int frame = 0;
    for (const Step& s : steps) {
        while (frame < s.frame) {
            Arena_Explode_Anim_Update();
            frame++;
        }
        EXPECT_EQ(arenaGrid_Explode_Anim_Frame[3][3], s.frame);
        EXPECT_NEAR(arenaGrid_Explode_Anim_Opacity[3][3], s.opacity, 1e-5) << "frame " << s.frame;
        EXPECT_NEAR(arenaGrid_Explode_Anim_Scale[3][3], s.scale, 1e-5) << "frame " << s.frame;
        EXPECT_FLOAT_EQ(arenaGrid_Explode_Anim_Rotate[3][3], start_angle + 2.0f * s.frame);
        EXPECT_EQ(arenaGrid_Explode_Anim_On[3][3], 1);
    }
    Arena_Explode_Anim_Update();
    EXPECT_EQ(arenaGrid_Explode_Anim_On[3][3], 0);
    EXPECT_EQ(arenaGrid_Explode_Anim_Frame[3][3], 201);
}

TEST(ExplodeAnim, DrawsEverySpriteThatIsOnBottomRowFirst) {
    start_view_test();
    InitArena_Explode_Anim();
    explode({{1, 2}, {1, 3}, {2, 3}});
    Arena_Explode_Anim_Update();
    present_frame();
    Draw_Explode_AnimArena(290, 95);
    const std::vector<DrawCall> calls = pending_calls_of("block_explosion.png");
    ASSERT_EQ(calls.size(), 3u);
    // Row 3 first, then row 2; the waiting sprites are drawn too, at opacity 0.
    struct Want { int x, y; float alpha; };
    const Want want[] = {{1, 3, 0.0f}, {2, 3, 0.17f}, {1, 2, 0.0f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(calls[i].x, 290 + 46 * want[i].x + 23);
        EXPECT_FLOAT_EQ(calls[i].y, 95 + 42 * want[i].y + 21);
        EXPECT_FLOAT_EQ(calls[i].state.alpha, want[i].alpha);
        EXPECT_EQ(calls[i].state.blend, Blend::additive);
        EXPECT_FLOAT_EQ(calls[i].state.rotation, arenaGrid_Explode_Anim_Rotate[want[i].x][want[i].y]);
        EXPECT_FLOAT_EQ(calls[i].state.scale_x, arenaGrid_Explode_Anim_Scale[want[i].x][want[i].y]);
    }
    // A level start switches every sprite off; nothing is drawn.
    InitArena_Explode_Anim();
    present_frame();
    Draw_Explode_AnimArena(290, 95);
    EXPECT_TRUE(pending_calls_of("block_explosion.png").empty());
    EXPECT_FLOAT_EQ(arenaGrid_Explode_Anim_Scale[1][3], 0.2f);
}

TEST(ExplodeAnim, AnExplodingCellStartsOverWithANewAngle) {
    start_view_test();
    InitArena_Explode_Anim();
    seed_random(5);
    explode({{4, 4}});
    for (int i = 0; i < 40; ++i) Arena_Explode_Anim_Update();
    const int64_t draws = random_draws_since_seed();
    explode({{4, 4}});
    EXPECT_EQ(random_draws_since_seed(), draws + 1);  // one number per exploded cell
    EXPECT_EQ(arenaGrid_Explode_Anim_Frame[4][4], 0);
    EXPECT_FLOAT_EQ(arenaGrid_Explode_Anim_Opacity[4][4], 0.0f);
    EXPECT_FLOAT_EQ(arenaGrid_Explode_Anim_Scale[4][4], 0.2f);
}

// The presentation driven by the real arena rules: a stroke painted to the whole group
// and released, seen through the board, the glow, the cursor number, the explosion
// sprites, the flying blocks, the floating numbers, the captions and the shockwave.
#include <gtest/gtest.h>

#include <cmath>

#include "arena/arena_group.h"
#include "arena/special_blocks.h"
#include "arena_view/block_anim.h"
#include "arena_view/shockwave.h"
#include "view_play.h"

namespace {

// A group of nine along the top row and down the right edge; no rectangle in it.
const std::vector<std::string> NINE = {
    "11111111", ".......1", "........", "........", "........",
    "........", "........", "........", "........", "........",
};
const Cells NINE_STROKE = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {7, 1}};

// A group of six in a column: the small wave.
const std::vector<std::string> SIX = {
    "........", "...2....", "...2....", "...2....", "...2....",
    "...2....", "...2....", "........", "........", "........",
};
const Cells SIX_STROKE = {{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}};

void start_play(const std::vector<std::string>& board) {
    start_game_headless(4242);
    install_view_pictures();
    mousehandImage = named_picture("gfx/mousehand.png", 16);
    create_text_sprite_slots();
    create_floating_number_tables();
    Counter_Effect_Init();
    start_view_level(2, &board);
}

int text_slot_at(int kind, float x, float y) {
    for (int i = 0; i < TEXT_SLOTS; ++i)
        if (Texts_Active[i] == 1 && Texts_On_Screen_Textnum[i] == kind && Texts_On_Screen_X[i] == x &&
            Texts_On_Screen_Y[i] == y)
            return i;
    return -1;
}

}  // namespace

TEST(ViewPlay, PaintingTheWholeGroupShakesItShowsTheGlowAndTheCount) {
    start_play(NINE);
    view_frames(200);  // the board has faded in and the sweep is over
    Cells all_but_last(NINE_STROKE.begin(), NINE_STROKE.end() - 1);
    view_paint(all_but_last);
    EXPECT_EQ(blocks_glow_active, 0);
    view_mouse_to(7, 1);  // the frame that converts the mouse to the cell
    view_frame();         // the rules take the last step: the whole group is painted
    EXPECT_EQ(blocks_glow_active, 1);
    EXPECT_EQ(blocks_glow_delay, 9);
    EXPECT_EQ(cursor_counter_value, 9);
    EXPECT_FLOAT_EQ(cursor_counter_alpha, 0.05f);
    // Every painted cell shows the first cell of the shake in this very frame, and the
    // glow is drawn around them, still transparent.
    int shaken = 0;
    for (const DrawCall& c : pending_calls_of("Idle.png"))
        if (c.cell == 60) shaken++;
    EXPECT_EQ(shaken, 9);
    EXPECT_FALSE(pending_calls_of("glow1.png").empty());
    for (const DrawCall& c : pending_calls_of("glow1.png")) EXPECT_FLOAT_EQ(c.state.alpha, 0.0f);
    present_frame();
    // The alpha first rises in the tenth step.
    view_frames(8);
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.0f);
    view_frames(1);
    EXPECT_FLOAT_EQ(blocks_glow_alpha, 0.02f);
}

TEST(ViewPlay, ReleasingExplodesAlongThePathAndFloatsTheNumbers) {
    start_play(NINE);
    view_frames(200);
    view_paint(NINE_STROKE);
    view_frames(20);
    ASSERT_EQ(Trail_Block_Count, 9);
    const int combo = Ingame_Combo_Counter;
    view_release();

    // The last painted cell flashes in the release frame.
    EXPECT_EQ(arenaGrid_Explode_Anim_Frame[7][1], 1);
    EXPECT_EQ(arenaGrid_Explode_Anim_Delay[7][0], 12);
    EXPECT_EQ(arenaGrid_Explode_Anim_Delay[0][0], 63);
    // The group flies, from the board's cells, drawn without the wobble.
    EXPECT_EQ(flying_Blocks_Active, 1);
    EXPECT_EQ(flying_Blocks_Counter, 1);
    int flying = 0;
    for (auto [x, y] : NINE_STROKE) flying += arenaGrid_Flying[x][y] == 1 ? 1 : 0;
    EXPECT_EQ(flying, 9);
    EXPECT_EQ(pending_calls_of("Idle.png").size(), 80u + 9u + 2u);  // board, group, task icons
    // The points and the count float up from the cell under the pointer.
    EXPECT_EQ(effect_text_list_active[0], 1);
    EXPECT_EQ(effect_text_list_number[0], 9 * combo * 1000);
    EXPECT_EQ(effect_text_list_type[0], 2);
    EXPECT_FLOAT_EQ(effect_text_list_x[0], 284 + 48 * 7);
    EXPECT_FLOAT_EQ(effect_text_list_y[0], 102 + 42 - 1.0f);
    EXPECT_EQ(effect_text_list_number[1], 9);
    EXPECT_EQ(effect_text_list_type[1], 3);
    // Seven or more: the excellent caption of the big wave, and the wave itself.
    EXPECT_GE(text_slot_at(1, 484, 272), 0);
    EXPECT_FLOAT_EQ(arenaShockWaveEffectSpeed, 7.0f);
    EXPECT_EQ(arenaGrid_BlockScaleTimer[0][9], 60);
    // The painted table is cleared: no glow is drawn, the count fades out.
    EXPECT_TRUE(pending_calls_of("glow1.png").empty());
    EXPECT_EQ(cursor_counter_fade, 1);
    present_frame();

    // The ripple runs back along the path: 12 frames to the next cell, then 11, 9, ...
    int frames = 1;
    std::vector<int> flashes;
    while (frames < 70) {
        view_frames(1);
        frames++;
        for (int i = 7; i >= 0; --i) {
            auto [x, y] = NINE_STROKE[i];
            if (arenaGrid_Explode_Anim_Frame[x][y] == 1) flashes.push_back(frames);
        }
    }
    EXPECT_EQ(flashes, std::vector<int>({13, 24, 33, 40, 45, 48, 56, 64}));
}

TEST(ViewPlay, SixBlocksStartTheSmallWaveOnly) {
    start_play(SIX);
    view_frames(200);
    view_paint(SIX_STROKE);
    view_release();
    EXPECT_FLOAT_EQ(arenaShockWaveEffectSpeed, 11.0f);
    EXPECT_FLOAT_EQ(arenaGrid_BlockScale[3][6], 0.09f);
    EXPECT_EQ(arenaGrid_BlockScaleTimer[0][0], 20);
    EXPECT_LT(text_slot_at(1, 484, 272), 0);
}

TEST(ViewPlay, SpecialBlockAwardScoresAndFloatsItsPoints) {
    start_play(NINE);
    const int64_t before = score_Current_Level;
    const int32_t twirl = score_twirl_active;
    Start_Glint_Block_Effect(5, 3, 200000);
    EXPECT_EQ(score_Current_Level - before, 200000);
    EXPECT_EQ(score_twirl_active, twirl);
    EXPECT_EQ(effect_text_list_number[0], 200000);
    EXPECT_EQ(effect_text_list_type[0], 2);
    EXPECT_FLOAT_EQ(effect_text_list_x[0], 284 + 48 * 5);
    EXPECT_FLOAT_EQ(effect_text_list_y[0], 102 + 42 * 3);
    EXPECT_FLOAT_EQ(arenaShockWaveEffectSpeed, 12.0f);
    EXPECT_EQ(arenaGrid_BlockScaleTimer[5][3], 5);
    EXPECT_EQ(arenaGrid_BlockScaleDelay[5][3], 0);
    // With all ten number slots taken the points still count.
    for (int i = 0; i < MAX_FLYING_COUNTERS; ++i) Counter_Effect_Spawn_Number(1, 0, 0, 3);
    Start_Glint_Block_Effect(5, 3, 100000);
    EXPECT_EQ(score_Current_Level - before, 300000);
}

TEST(ViewPlay, LevelStartFadesInSpiralsInAndSweepsTheRows) {
    start_play(NINE);
    EXPECT_FLOAT_EQ(Arena_Alpha, 0.0f);
    int frames = 0;
    int row9_at = 0, row0_at = 0;
    while (frames < 300) {
        view_frames(1);
        frames++;
        if (frames == 100) {
            EXPECT_LT(Arena_Alpha, 1.0f);
        }
        if (frames == 101) {
            EXPECT_FLOAT_EQ(Arena_Alpha, 1.0f);
        }
        if (row9_at == 0 && arenaGrid_AnimState[0][9] == 3 && arenaGrid_Frame[0][9] == 61) row9_at = frames;
        if (row0_at == 0 && arenaGrid_AnimState[0][0] == 3 && arenaGrid_Frame[0][0] == 61) row0_at = frames;
    }
    // The sweep's start frame is the 180th: row 9 shows its first shake cell in the
    // drawing of the next frame; row 0 follows 18 frames later.
    EXPECT_EQ(row9_at, 181);
    EXPECT_EQ(row0_at, 199);
    EXPECT_EQ(Arena_Wobble_Radius_Direction, 0.0f);
    EXPECT_LT(std::fabs(Arena_Wobble_OfsX), 0.6f);
    EXPECT_LT(std::fabs(Arena_Wobble_OfsY), 0.6f);
}

/*
 * Bundles the presentation's start-up work: one step loads pictures through the modules that use
 * them, and two steps zero the tables that drawing and animation share. The table steps are
 * separate functions so that the start-up sequence can run others between them.
 */
#include "arena_view/arena_view_startup.h"

#include <cstring>

#include "arena_view/arena_frames.h"
#include "arena_view/block_anim.h"
#include "arena_view/block_images.h"
#include "arena_view/board_draw.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/glow.h"
#include "arena_view/shockwave.h"

// The first call copies set 1's idle handles into the current strips, so
// load_hand_and_block_strips must have run earlier; otherwise those strips would be null and
// ordinary blocks would not be drawn.
int load_board_images() {
    load_last_block_strip_and_special_strips();
    load_glow_images();
    load_explosion_image();
    load_block_select_image();
    load_arena_frame_images();
    return 0;
}

int create_arena_effect_tables() {
    std::memset(arenaGrid_Flying, 0, sizeof arenaGrid_Flying);
    // With amplitude 0, draw_cell works out a push of 0 and a scale of exactly 1, so a cleared
    // board is drawn at rest.
    std::memset(arenaGrid_BlockScale, 0, sizeof arenaGrid_BlockScale);
    std::memset(arenaGrid_BlockScaleTimer, 0, sizeof arenaGrid_BlockScaleTimer);
    std::memset(arenaGrid_BlockScaleDelay, 0, sizeof arenaGrid_BlockScaleDelay);
    std::memset(arenaGrid_BlockScaleSin, 0, sizeof arenaGrid_BlockScaleSin);
    std::memset(arenaGrid_BlockScaleOfsXDelta, 0, sizeof arenaGrid_BlockScaleOfsXDelta);
    std::memset(arenaGrid_BlockScaleOfsYDelta, 0, sizeof arenaGrid_BlockScaleOfsYDelta);
    std::memset(arenaGrid_BlockScaleDistance, 0, sizeof arenaGrid_BlockScaleDistance);
    std::memset(arenaGrid_Explode_Anim_On, 0, sizeof arenaGrid_Explode_Anim_On);
    std::memset(arenaGrid_Explode_Anim_Delay, 0, sizeof arenaGrid_Explode_Anim_Delay);
    std::memset(arenaGrid_Explode_Anim_Frame, 0, sizeof arenaGrid_Explode_Anim_Frame);
    std::memset(arenaGrid_Explode_Anim_Scale, 0, sizeof arenaGrid_Explode_Anim_Scale);
    std::memset(arenaGrid_Explode_Anim_Rotate, 0, sizeof arenaGrid_Explode_Anim_Rotate);
    std::memset(arenaGrid_Explode_Anim_Opacity, 0, sizeof arenaGrid_Explode_Anim_Opacity);
    std::memset(Outline_Blocks_Tilenum, 0, sizeof Outline_Blocks_Tilenum);
    std::memset(Outline_Blocks_X, 0, sizeof Outline_Blocks_X);
    std::memset(Outline_Blocks_Y, 0, sizeof Outline_Blocks_Y);
    return 0;
}

int create_arena_anim_tables() {
    std::memset(arenaGrid_Frame, 0, sizeof arenaGrid_Frame);
    // State 0 matches no branch of advance_cell, so an ordinary block stays on its strip cell
    // until Arena_start_block_anim gives it a state.
    std::memset(arenaGrid_AnimState, 0, sizeof arenaGrid_AnimState);
    std::memset(arenaGrid_AnimDirection, 0, sizeof arenaGrid_AnimDirection);
    return 0;
}

/*
 * Runs one flash sprite per board cell, with its state spread over parallel tables indexed by
 * column and row. Arming reads the explode colours, resets the sprites of those cells and then
 * staggers them with the painted trail. Each update counts a sprite's delay down, and once it
 * reaches 0 runs the frames that grow, hold, shrink and fade it. Drawing only reads the tables, so
 * it can be repeated or skipped without changing the timing.
 */
#include "arena_view/explode_anim.h"

#include "arena/arena_group.h"
#include "arena/move_rules.h"
#include "audio/audio.h"
#include "effects/particles.h"
#include "platform/system/chance.h"
#include "platform/video/draw.h"

int32_t arenaGrid_Explode_Anim_On[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Explode_Anim_Delay[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Explode_Anim_Frame[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Opacity[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Rotate[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_Explode_Anim_Scale[ARENA_TABLE_X][ARENA_TABLE_Y];
ImageHandle ingameblock_explosion_Image = nullptr;

constexpr float EXPLODE_START_SCALE = 0.2f;  // scale of a sprite when it starts
constexpr int EXPLODE_FIRST_STEP = 14;       // delay step of the last trail entry
constexpr int EXPLODE_MIN_STEP = 8;          // the step's floor
constexpr int EXPLODE_PEAK_FRAME = 30;       // grows before it, fades after it
constexpr int EXPLODE_LAST_FRAME = 200;      // the update past it switches the sprite off
constexpr float EXPLODE_MAX_SCALE = 1.2f;
constexpr int SMALL_BURST_GROUP = 3;         // groups up to this size throw the small burst

int load_explosion_image() {
    ingameblock_explosion_Image = load_image("incbin::gfx/blocks/block_explosion.png", IMAGE_DEFAULT);
    return 0;
}

int InitArena_Explode_Anim() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid_Explode_Anim_On[x][y] = 0;
            arenaGrid_Explode_Anim_Delay[x][y] = 0;
            arenaGrid_Explode_Anim_Frame[x][y] = 0;
            arenaGrid_Explode_Anim_Rotate[x][y] = 0.0f;
            arenaGrid_Explode_Anim_Opacity[x][y] = 0.0f;
            arenaGrid_Explode_Anim_Scale[x][y] = EXPLODE_START_SCALE;
        }
    }
    return 0;
}

int Arena_Explode_Anim_Init_Exploded_Area() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_ExplodeColor[x][y] > 0) {
                // A cell whose sprite is still running starts over from frame 0.
                arenaGrid_Explode_Anim_On[x][y] = 1;
                arenaGrid_Explode_Anim_Delay[x][y] = 0;
                arenaGrid_Explode_Anim_Frame[x][y] = 0;
                arenaGrid_Explode_Anim_Opacity[x][y] = 0.0f;
                arenaGrid_Explode_Anim_Rotate[x][y] = static_cast<float>(rand_int(0, 90));
                arenaGrid_Explode_Anim_Scale[x][y] = EXPLODE_START_SCALE;
            }
        }
    }
    // Must follow the loop, which zeroes the delay of every armed cell. An exploded cell that is
    // not on the trail keeps that 0 and starts on the next update.
    Arena_Explode_Set_Delays_From_Trail();
    return 0;
}

int Arena_Explode_Set_Delays_From_Trail() {
    if (Trail_Block_Count <= 0) return 0;
    int step = EXPLODE_FIRST_STEP;
    for (int i = 0; i < Trail_Block_Count; ++i) {
        const int entry = Trail_Block_Count - 1 - i;
        // The walk runs from the end of the trail, so a cell listed twice keeps the longer delay
        // of its earlier entry. Only the delay is written: a trail cell without a sprite stays
        // off.
        arenaGrid_Explode_Anim_Delay[Trail_Table_X[entry]][Trail_Table_Y[entry]] = i * step;
        // Lowered after use, so entry 1 from the end waits 1 x 13 and entry 2 waits 2 x 12. The
        // floor keeps the waits growing; without it the product would shrink again on a long
        // trail.
        step -= 1;
        if (step < EXPLODE_MIN_STEP) step = EXPLODE_MIN_STEP;
    }
    return 0;
}

// A sprite's first frame: the burst on the unshaken board's cell centre and the sound.
static void start_burst(int x, int y) {
    const int cx = arenaScreenPosX + ARENA_CELL_W * x + 23;
    const int cy = arenaScreenPosY + ARENA_CELL_H * y + 21;
    // The group size and the particle colour are read when the sprite starts, not when it was
    // armed. Both must still describe this explosion until the last delayed cell has gone off, or
    // the late cells take the newer values.
    if (g_blocksExplodedCount <= SMALL_BURST_GROUP)
        Particles_Start_XY_2(cx, cy, arenaGrid_ParticleColor[x][y]);
    else
        Particles_Start_XY(cx, cy, arenaGrid_ParticleColor[x][y]);
    play_sound_ingame_block_explode();
}

int Arena_Explode_Anim_Update() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_Explode_Anim_On[x][y] != 1) continue;
            // The sprite runs in the same update that brings the delay to 0: a delay of 13 starts
            // on the 13th update, and delays 0 and 1 both start on the first.
            if (arenaGrid_Explode_Anim_Delay[x][y] > 0) arenaGrid_Explode_Anim_Delay[x][y] -= 1;
            if (arenaGrid_Explode_Anim_Delay[x][y] != 0) continue;
            const int frame = ++arenaGrid_Explode_Anim_Frame[x][y];
            if (frame == 1) start_burst(x, y);
            float& opacity = arenaGrid_Explode_Anim_Opacity[x][y];
            float& scale = arenaGrid_Explode_Anim_Scale[x][y];
            // Scale reaches its cap of 1.2 at about frame 5 and opacity reaches 1 at frame 6; both
            // then hold through frame 30, which neither branch touches.
            if (frame < EXPLODE_PEAK_FRAME) {
                opacity += 0.17f;
                scale += 0.2f;
            }
            // From full, the scale is back at 0 after about 30 of these frames, near frame 60, and
            // the opacity after about 50, near frame 80. The sprite then stays on unseen until
            // frame 201.
            if (frame > EXPLODE_PEAK_FRAME) {
                opacity -= 0.02f;
                scale -= 0.04f;
            }
            // The clamps write through the references into the tables. Without the upper ones the
            // sums would run far past the cap by frame 29 and the fade would start late.
            if (opacity > 1.0f) opacity = 1.0f;
            if (opacity < 0.0f) opacity = 0.0f;
            if (scale > EXPLODE_MAX_SCALE) scale = EXPLODE_MAX_SCALE;
            if (scale < 0.0f) scale = 0.0f;
            arenaGrid_Explode_Anim_Rotate[x][y] += 2.0f;
            if (frame > EXPLODE_LAST_FRAME) arenaGrid_Explode_Anim_On[x][y] = 0;
        }
    }
    return 0;
}

int Draw_Explode_AnimArena(int x0, int y0) {
    for (int y = ARENA_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            // Waiting sprites pass this test too, but their opacity is still 0, so they add no
            // light.
            if (arenaGrid_Explode_Anim_On[x][y] != 1) continue;
            set_blend(Blend::additive);
            set_alpha(arenaGrid_Explode_Anim_Opacity[x][y]);
            set_rotation(arenaGrid_Explode_Anim_Rotate[x][y]);
            set_scale(arenaGrid_Explode_Anim_Scale[x][y], arenaGrid_Explode_Anim_Scale[x][y]);
            draw_image(ingameblock_explosion_Image, static_cast<float>(x0 + ARENA_CELL_W * x + 23),
                       static_cast<float>(y0 + ARENA_CELL_H * y + 21));
        }
    }
    return 0;
}

/*
 * Shows a departing group from a private copy of the explode colours, so the board's own table can
 * change while the group is in flight. Copying fills the grid and starting resets the motion; they
 * are separate calls, and a new group needs both. Each update changes one pair of offsets shared
 * by all cells, and drawing adds that pair to the board's corner.
 */
#include "arena_view/flying_blocks.h"

#include "arena_view/block_images.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int32_t arenaGrid_Flying[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t flying_Blocks_Active = 0;
int32_t flying_Blocks_Counter = 0;
float flying_Blocks_Sin1 = 0.0f;
float flying_Blocks_Sin1_Mul = 0.0f;
int32_t flying_Blocks_XOfs = 0;
int32_t flying_Blocks_YOfs = 0;
float flying_Blocks_Y_Fly_Speed = 0.0f;

constexpr float FLY_SWING_START = 20.0f;   // swing amplitude at the start, px
constexpr float FLY_SWING_STEP = 14.0f;    // swing phase a frame, degrees
constexpr float FLY_SWING_DAMPING = 0.96f; // amplitude kept a frame
constexpr int FLY_RISE_AFTER = 10;         // frames of swing only
constexpr float FLY_MAX_SPEED = 5.0f;      // the speed grows while below this
constexpr float FLY_SPEED_STEP = 0.1f;
constexpr int FLY_LAST_FRAME = 220;        // frames the group is shown

int Arena_Copy_Exploded_Blocks_To_Flying_Blocks_Grid() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_Flying[x][y] = arenaGrid_ExplodeColor[x][y];
    return 0;
}

int Start_Flying_Blocks() {
    flying_Blocks_Active = 1;
    flying_Blocks_Counter = 0;
    flying_Blocks_Sin1 = 0.0f;
    flying_Blocks_Sin1_Mul = FLY_SWING_START;
    flying_Blocks_Y_Fly_Speed = 0.0f;
    flying_Blocks_XOfs = 0;
    flying_Blocks_YOfs = 0;
    return 0;
}

int Update_Flying_Blocks() {
    if (flying_Blocks_Active != 1) return 0;
    flying_Blocks_Counter += 1;
    flying_Blocks_Sin1 += FLY_SWING_STEP;
    // The amplitude falls below 1 px at the 74th update, and from then on the truncated sideways
    // offset is 0.
    flying_Blocks_Sin1_Mul *= FLY_SWING_DAMPING;
    // The offsets are worked out wide and truncated: only the stored values are floats.
    flying_Blocks_XOfs = static_cast<int32_t>(static_cast<double>(flying_Blocks_Sin1_Mul) * sin_deg(flying_Blocks_Sin1));
    if (flying_Blocks_Counter > FLY_RISE_AFTER) {
        if (flying_Blocks_Y_Fly_Speed < FLY_MAX_SPEED) flying_Blocks_Y_Fly_Speed += FLY_SPEED_STEP;
        // Truncating drops the fraction every frame, so the group rises by the whole part of the
        // speed: nothing below speed 1, until about the 20th update, and 1 px a frame at speed
        // 1.5.
        flying_Blocks_YOfs = static_cast<int32_t>(static_cast<double>(flying_Blocks_YOfs) -
                                                  static_cast<double>(flying_Blocks_Y_Fly_Speed));
    }
    if (flying_Blocks_Counter > FLY_LAST_FRAME) flying_Blocks_Active = 0;
    return 0;
}

// The active flag is not tested here, so the caller decides whether the group is drawn.
int DrawArena_Flying_Blocks(float x0, float y0) {
    x0 += static_cast<float>(flying_Blocks_XOfs);
    y0 += static_cast<float>(flying_Blocks_YOfs);
    for (int y = ARENA_HEIGHT - 1; y >= 0; --y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            set_blend(Blend::alpha);
            set_alpha(1.0f);
            set_rotation(0.0f);
            set_scale(1.0f, 1.0f);
            // This is the only filter for empty cells: a colour that yields no strip draws
            // nothing.
            if (ImageHandle strip = current_block_strip(arenaGrid_Flying[x][y]))
                draw_image(strip, x0 + static_cast<float>(ARENA_CELL_W * x + 23),
                           y0 + static_cast<float>(ARENA_CELL_H * y + 21), 0);
        }
    }
    return 0;
}

/*
 * Draws light around whatever cells are painted, with one opacity for the whole outline. The fade
 * calls only set a direction and a delay; the per-frame update does the fading and turns two pulse
 * phases. Drawing combines the faded alpha with the pulse, then tests the neighbours of each
 * painted cell to choose its pieces. No outline is stored, so a change to the painted cells shows
 * in the next draw.
 */
#include "arena_view/glow.h"

#include <algorithm>
#include <string>

#include "arena/arena_board.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int32_t blocks_glow_active = 0;
int32_t blocks_glow_fade_direction = 0;
int32_t blocks_glow_delay = 0;
float blocks_glow_alpha = 0.0f;
float blocks_glow_sin1 = 0.0f;
float blocks_glow_sin2 = 0.0f;
int32_t Outline_Blocks_Tilenum[OUTLINE_TABLE_SIZE];
int32_t Outline_Blocks_X[OUTLINE_TABLE_SIZE];
int32_t Outline_Blocks_Y[OUTLINE_TABLE_SIZE];
ImageHandle glow1_Image = nullptr, glow2_Image = nullptr, glow3_Image = nullptr, glow4_Image = nullptr;
ImageHandle glow5_Image = nullptr, glow6_Image = nullptr, glow7_Image = nullptr, glow8_Image = nullptr;

constexpr int GLOW_DELAY = 10;            // frames before a fade-in starts
constexpr float GLOW_MAX_ALPHA = 0.7f;
constexpr float GLOW_FADE_IN_STEP = 0.02f;
constexpr float GLOW_FADE_OUT_STEP = 0.03f;
constexpr float GLOW_SIN1_STEP = 3.2f;    // degrees a frame
constexpr float GLOW_SIN2_STEP = 8.0f;

int load_glow_images() {
    // The order here is the file numbering: the first entry loads glow1.png and the last
    // glow8.png. Drawing relies on 1 to 4 being the side bands and 5 to 8 the corners.
    ImageHandle* images[] = {&glow1_Image, &glow2_Image, &glow3_Image, &glow4_Image,
                             &glow5_Image, &glow6_Image, &glow7_Image, &glow8_Image};
    for (int i = 0; i < 8; ++i)
        *images[i] = load_image("incbin::gfx/glow/glow" + std::to_string(i + 1) + ".png", IMAGE_DEFAULT);
    return 0;
}

// Called while an older glow is still visible, it holds that opacity through the delay and then
// rises from it, so the light does not jump.
int Outline_Glow_FadeIn() {
    blocks_glow_active = 1;
    blocks_glow_fade_direction = 1;
    blocks_glow_delay = GLOW_DELAY;
    return 0;
}

int Outline_Glow_FadeOut() {
    // A delay still running is not cut short: the fade-out begins only when it has reached 0.
    blocks_glow_fade_direction = 2;
    return 0;
}

int Outline_Clear() {
    blocks_glow_active = 0;
    blocks_glow_alpha = 0.0f;
    blocks_glow_fade_direction = 0;
    return 0;
}

int Outline_Glow_Update_Anim() {
    if (blocks_glow_delay > 0) blocks_glow_delay -= 1;
    // The fade acts in the same update that brings the delay to 0, so the first step falls on the
    // 10th update after a fade-in call. Reaching 0.7 takes about 35 steps, and fading from there
    // to off takes 24.
    if (blocks_glow_delay == 0) {
        if (blocks_glow_fade_direction == 1) {
            blocks_glow_alpha += GLOW_FADE_IN_STEP;
            if (blocks_glow_alpha > GLOW_MAX_ALPHA) {
                blocks_glow_alpha = GLOW_MAX_ALPHA;
                // Direction 0 with the active flag still 1 is the held state: the glow stays at
                // full and only pulses.
                blocks_glow_fade_direction = 0;
            }
        }
        if (blocks_glow_fade_direction == 2) {
            blocks_glow_alpha -= GLOW_FADE_OUT_STEP;
            if (blocks_glow_alpha < 0.0f) {
                blocks_glow_alpha = 0.0f;
                blocks_glow_fade_direction = 0;
                blocks_glow_active = 0;
            }
        }
    }
    // The phases advance even while the glow is off. The slow wave repeats every 112.5 frames and
    // the fast one every 45.
    blocks_glow_sin1 += GLOW_SIN1_STEP;
    blocks_glow_sin2 += GLOW_SIN2_STEP;
    return 0;
}

int Outline_Is_Painted_Block(int x, int y) {
    // The range test must come before the table read, because the drawing loop asks about column
    // -1 and the row past the last. Answering 0 there makes the board's edge an open side, so the
    // glow also runs along it.
    if (x < 0 || x >= ARENA_WIDTH || y < 0 || y >= ARENA_HEIGHT) return 0;
    return arenaGrid_PaintedArea[x][y] > 0 ? 1 : 0;
}

int Outline_Draw_Glow(int x, int y) {
    if (blocks_glow_active != 1) return 0;
    set_blend(Blend::additive);
    set_rotation(0.0f);
    set_scale(1.0f, 1.0f);
    // The pulse stays within 0.53 and 0.87. At the full alpha of 0.7 the opacity therefore moves
    // between about 0.37 and 0.61, and the limit of 1 is not reached.
    const float pulse = 0.7f + 0.14f * static_cast<float>(sin_deg(blocks_glow_sin1)) +
                        0.03f * static_cast<float>(sin_deg(blocks_glow_sin2));
    set_alpha(std::min(1.0f, blocks_glow_alpha * pulse));
    for (int r = 0; r < ARENA_HEIGHT; ++r) {
        for (int c = 0; c < ARENA_WIDTH; ++c) {
            if (Outline_Is_Painted_Block(c, r) == 0) continue;
            const bool up = Outline_Is_Painted_Block(c, r - 1) == 0;
            const bool right = Outline_Is_Painted_Block(c + 1, r) == 0;
            const bool down = Outline_Is_Painted_Block(c, r + 1) == 0;
            const bool left = Outline_Is_Painted_Block(c - 1, r) == 0;
            const float X = static_cast<float>(x + ARENA_CELL_W * c);
            const float Y = static_cast<float>(y + ARENA_CELL_H * r);
            if (up) draw_image(glow1_Image, X + 32, Y - 27);
            // A corner needs both sides open and the diagonal cell unpainted. With (3, 3) and (4,
            // 2) painted, the cells touch at a point, so the top-right corner of (3, 3) is left
            // out and its two bands remain.
            if (up && right && Outline_Is_Painted_Block(c + 1, r - 1) == 0) draw_image(glow5_Image, X + 78, Y - 27);
            if (right) draw_image(glow2_Image, X + 78, Y + 37);
            if (right && down && Outline_Is_Painted_Block(c + 1, r + 1) == 0) draw_image(glow6_Image, X + 78, Y + 79);
            if (down) draw_image(glow3_Image, X + 32, Y + 79);
            if (down && left && Outline_Is_Painted_Block(c - 1, r + 1) == 0) draw_image(glow7_Image, X - 32, Y + 79);
            if (left) draw_image(glow4_Image, X - 32, Y + 37);
            if (left && up && Outline_Is_Painted_Block(c - 1, r - 1) == 0) draw_image(glow8_Image, X - 32, Y - 27);
        }
    }
    return 0;
}

/*
 * Draws the board and moves its animations on in the same call. DrawArena first draws the cells,
 * using and stepping their wave counters, then steps the ramp and pulse the cells share, and last
 * moves the block animations to their next strip cell. Since time advances by drawing, a second
 * call in one frame would double the speed, and a skipped call freezes the board.
 */
#include "arena_view/board_draw.h"

#include "arena/arena_board.h"
#include "arena_view/block_anim.h"
#include "arena_view/block_images.h"
#include "arena_view/shockwave.h"
#include "platform/video/draw.h"
#include "platform/system/mathdeg.h"

int32_t Special_Blocks_Framerate = 0;
ImageHandle blockSelectImage = nullptr;

constexpr float PUSH_REACH = 6.0f;           // cells from the wave centre where the push ends
constexpr float PUSH_SIZE = 50.0f;           // push factor to pixels
constexpr float AMPLITUDE_DECAY = 0.002f;    // amplitude lost a frame once the timer is out
constexpr float RAMP_STEP = 0.03f;           // ramp gained a drawn frame
constexpr float PULSE_STEP = 9.0f;           // pulse phase gained a drawn frame, degrees
constexpr float PULSE_DEPTH = 0.12f;         // pulse factor 1 +- this
constexpr float HIGHLIGHT_ALPHA = 0.25f;     // painted-cell highlight, whatever the fade
constexpr int SPECIAL_LAST_CELL = 28;        // last cell of a special strip
constexpr int PACE_PERIOD = 2;               // drawn frames per special-strip cell

// Last strip cell of each animation state 1..5 (index 0 unused).
static const int STATE_LAST_CELL[6] = {0, 29, 59, 89, 104, 134};

int load_block_select_image() {
    blockSelectImage = load_image("incbin::gfx/blockselect.png", IMAGE_DEFAULT);
    return 0;
}

// Steps 1.1 to 1.9 of one cell: push and scale from the wave, the cell's wave counters,
// then its block and highlight.
static void draw_cell(float x0, float y0, float alpha, int x, int y) {
    // Blend and alpha are set again for each cell because a painted cell leaves additive blending
    // and alpha 0.25 behind.
    set_blend(Blend::alpha);
    set_alpha(alpha);
    // The push weakens with distance: 2 cells from the centre leaves f = 4. Without the clamp,
    // cells beyond 6 would get a negative factor and be pulled the opposite way.
    float f = PUSH_REACH - arenaGrid_BlockScaleDistance[x][y];
    if (f < 0.0f) f = 0.0f;
    // With amplitude 0.1, direction 1, f = 4 and both multipliers 1, the push is 50 * 0.1 * 4 = 20
    // px.
    const float dx = PUSH_SIZE * arenaGrid_BlockScale[x][y] * arenaGrid_BlockScaleOfsXDelta[x][y] * f *
                     arenaShockWaveEffectSinMul * arenaShockWaveEffectMul;
    const float dy = PUSH_SIZE * arenaGrid_BlockScale[x][y] * arenaGrid_BlockScaleOfsYDelta[x][y] * f *
                     arenaShockWaveEffectSinMul * arenaShockWaveEffectMul;
    if (arenaGrid_BlockScaleDelay[x][y] > 0) arenaGrid_BlockScaleDelay[x][y] -= 1;
    // Tested after the decrement, so a delay of 1 starts the cell's wave in this same frame. Until
    // then phase, timer and amplitude stand still.
    if (arenaGrid_BlockScaleDelay[x][y] == 0) {
        arenaGrid_BlockScaleSin[x][y] += arenaShockWaveEffectSpeed;
        if (arenaGrid_BlockScaleTimer[x][y] > 0) arenaGrid_BlockScaleTimer[x][y] -= 1;
        // The amplitude holds while the timer runs and then drains; 0.1 takes about 50 frames to
        // reach 0.
        if (arenaGrid_BlockScaleTimer[x][y] == 0 && arenaGrid_BlockScale[x][y] > 0.0f) {
            arenaGrid_BlockScale[x][y] -= AMPLITUDE_DECAY;
            if (arenaGrid_BlockScale[x][y] < 0.0f) arenaGrid_BlockScale[x][y] = 0.0f;
        }
    }
    const float M = arenaShockWaveEffectMul;
    const float A = arenaGrid_BlockScale[x][y];
    const float P = arenaGrid_BlockScaleSin[x][y];
    // Amplitude 0 gives exactly 1. With M = 1, A = 0.1, P = 90 and f = 6 the scale is 0.9 + 0.1 +
    // 0.1 = 1.1; at f = 0 it is 1.0.
    const float s = (1.0f - M * A) + A * static_cast<float>(sin_deg(P)) + M * A * f / 6.0f;
    set_rotation(0.0f);
    set_scale(s, s);

    const float cx = static_cast<float>(ARENA_CELL_W * x + 23);
    const float cy = static_cast<float>(ARENA_CELL_H * y + 21);
    const int colour = arenaGrid[x][y];
    if (arenaGrid_Special[x][y] == 0) {
        if (ImageHandle strip = current_block_strip(colour))
            draw_image(strip, x0 + dx + cx, y0 + dy + cy + arenaGrid_BlockYOfs[x][y], arenaGrid_Frame[x][y]);
    } else if (arenaGrid_Special[x][y] == 1) {
        int cell = arenaGrid_Frame[x][y];
        // Guards against a frame left in the table by an ordinary animation, which can reach 134.
        // Only the local copy is clamped; advance_cell wraps the table entry at its next step.
        if (cell > SPECIAL_LAST_CELL) cell = SPECIAL_LAST_CELL;
        if (ImageHandle strip = current_special_strip(colour))
            draw_image(strip, x0 + dx + cx, y0 + dy + cy + arenaGrid_BlockYOfs[x][y], cell);
    }
    if (arenaGrid_PaintedArea[x][y] == 1) {
        set_blend(Blend::additive);
        set_alpha(HIGHLIGHT_ALPHA);
        // Drawn without the push or the block's y offset, so the highlight stays on its grid place
        // while the block moves, though it shares the block's scale.
        draw_image(blockSelectImage, x0 + cx, y0 + cy);
    }
}

// One frame of a cell's block animation.
static void advance_cell(int x, int y) {
    int32_t& frame = arenaGrid_Frame[x][y];
    if (arenaGrid_Special[x][y] == 0) {
        const int state = arenaGrid_AnimState[x][y];
        if (state == 1) {
            int32_t& dir = arenaGrid_AnimDirection[x][y];
            if (dir == 0) {
                frame += 1;
                if (frame > STATE_LAST_CELL[1]) {
                    frame = STATE_LAST_CELL[1];
                    dir = 1;
                }
            }
            // Not an else: at the upper end frame 30 becomes 29, the direction flips and this
            // branch steps on to 28 at once, so 29 is shown for one draw. Cell 0 is shown for two,
            // since the turn there takes a call.
            if (dir == 1) {
                frame -= 1;
                if (frame < 0) {
                    frame = 0;
                    dir = 0;
                }
            }
        } else if (state >= 2 && state <= 5) {
            frame += 1;
            // A one-shot ends by handing over to the idle animation from cell 0. State 4, for
            // instance, plays cells 90..104 and then becomes state 1.
            if (frame > STATE_LAST_CELL[state]) {
                frame = 0;
                arenaGrid_AnimDirection[x][y] = 0;
                arenaGrid_AnimState[x][y] = 1;
            }
        }
    } else if (arenaGrid_Special[x][y] == 1 && Special_Blocks_Framerate == 1) {
        frame += 1;
        if (frame > SPECIAL_LAST_CELL) frame = 0;
    }
}

int DrawArena(float x0, float y0, float alpha) {
    for (int y = ARENA_HEIGHT - 1; y >= 0; --y)
        for (int x = 0; x < ARENA_WIDTH; ++x) draw_cell(x0, y0, alpha, x, y);

    // Stepped after the cells are drawn, so the whole board uses one value per frame. From 0 the
    // ramp is full after 34 draws.
    arenaShockWaveEffectMul += RAMP_STEP;
    if (arenaShockWaveEffectMul > 1.0f) arenaShockWaveEffectMul = 1.0f;
    arenaShockWaveEffectSin += PULSE_STEP;
    arenaShockWaveEffectSinMul = 1.0f + PULSE_DEPTH * static_cast<float>(sin_deg(arenaShockWaveEffectSin));

    // A separate pass after drawing, so a newly started animation shows its first cell before it
    // is stepped.
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) advance_cell(x, y);

    // The countdown alternates between 2 and 1, and advance_cell moves special blocks on when it
    // finds 1, so they change cell on every second draw.
    if (Special_Blocks_Framerate > 0) Special_Blocks_Framerate -= 1;
    if (Special_Blocks_Framerate == 0) Special_Blocks_Framerate = PACE_PERIOD;
    return 0;
}

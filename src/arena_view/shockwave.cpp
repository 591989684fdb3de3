/*
 * Fills the per-cell tables and whole-board values of a wave that spreads from one cell, and
 * bundles that wave with rainbows, particles, sound, a caption or score. The three starters call
 * the same wave function with different strengths and place their rainbow from a shared anchor.
 * They only set values up: nothing here advances the timers or phases.
 */
#include "arena_view/shockwave.h"

#include <cmath>

#include "arena/score.h"
#include "arena_view/counters.h"
#include "arena_view/text_sprites.h"
#include "audio/audio.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "platform/input/input.h"

float arenaGrid_BlockScale[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_BlockScaleTimer[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_BlockScaleDelay[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockScaleSin[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockScaleOfsXDelta[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockScaleOfsYDelta[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockScaleDistance[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaShockWaveEffectMul = 0.0f;
float arenaShockWaveEffectSin = 0.0f;
float arenaShockWaveEffectSinMul = 0.0f;
float arenaShockWaveEffectSpeed = 7.0f;

constexpr float WAVE_FRAMES_PER_CELL = 8.0f;  // the wave travels one cell in 8 frames
constexpr int EFFECT_COLUMN_PITCH = 48;       // column pitch of the effect anchor
constexpr int EXCELLENT_TEXT = 1;             // caption kind of the big starter
constexpr int SOUND_SPECIAL_BLOCK = 20;
constexpr int SOUND_AREA = 1;
constexpr int POINTS_NUMBER_TYPE = 2;         // floating number of points

// Rewrites every wave value of every board cell, so nothing of an earlier wave survives. The
// tables are indexed column first, [i][j], although the outer loop walks the rows.
int Arena_Start_Shockwave_Wobble(int x, int y, float speed, int duration, float startScale) {
    arenaShockWaveEffectMul = 0.0f;
    arenaShockWaveEffectSin = 0.0f;
    arenaShockWaveEffectSinMul = 0.0f;
    arenaShockWaveEffectSpeed = speed;
    for (int j = 0; j < ARENA_HEIGHT; ++j) {
        for (int i = 0; i < ARENA_WIDTH; ++i) {
            const float d = std::sqrt(static_cast<float>((i - x) * (i - x) + (j - y) * (j - y)));
            arenaGrid_BlockScaleDistance[i][j] = d;
            arenaGrid_BlockScale[i][j] = startScale;
            arenaGrid_BlockScaleTimer[i][j] = duration;
            arenaGrid_BlockScaleSin[i][j] = 0.0f;
            // Rounds down: a cell 3 columns and 4 rows away has d = 5 and waits 40 frames, a
            // diagonal neighbour has d = 1.414 and waits 11, and the centre starts at once.
            arenaGrid_BlockScaleDelay[i][j] = static_cast<int32_t>(d * WAVE_FRAMES_PER_CELL);
            // The sign gives the side of the centre: two columns to the right yields 0.96, two to
            // the left -0.96, the centre column 0.
            arenaGrid_BlockScaleOfsXDelta[i][j] =
                static_cast<float>(EFFECT_COLUMN_PITCH * i - EFFECT_COLUMN_PITCH * x) / 100.0f;
            arenaGrid_BlockScaleOfsYDelta[i][j] = static_cast<float>(ARENA_CELL_H * j - ARENA_CELL_H * y) / 100.0f;
        }
    }
    return 0;
}

// The point effects of a cell start from: the fixed arena corner, 48 px a column.
static int anchor_x(int x) { return arenaScreenPosX + EFFECT_COLUMN_PITCH * x; }
static int anchor_y(int y) { return arenaScreenPosY + ARENA_CELL_H * y; }

int Start_Shockwave_Effect_And_Rainbow_And_Text(int x, int y) {
    Texts_Put_Text_On_Screen(EXCELLENT_TEXT, arenaScreenPosX + 200, arenaScreenPosY + 170, 180, 0.002f, 0);
    play_sound_ingame(SOUND_SPECIAL_BLOCK);
    Arena_Start_Shockwave_Wobble(x, y, 7.0f, 60, 0.2f);
    Rainbow_Start_Preset(10, anchor_x(x), anchor_y(y));
    Particle_Play_Random_Figure(0, 0, mouse_x(), mouse_y());
    return 0;
}

int Start_Shockwave_Effect_And_Rainbow_And_Text_Small(int x, int y) {
    // Steps the phase faster than the big wave but is shorter and weaker: 11 degrees a frame, 20
    // frames and amplitude 0.09 against 7, 60 and 0.2.
    Arena_Start_Shockwave_Wobble(x, y, 11.0f, 20, 0.09f);
    Rainbow_Start_Preset(15, anchor_x(x), anchor_y(y));
    play_sound_ingame(SOUND_SPECIAL_BLOCK);
    return 0;
}

int Start_Glint_Block_Effect(int x, int y, int points) {
    Arena_Start_Shockwave_Wobble(x, y, 12.0f, 5, 0.09f);
    Rainbow_Start_Preset(12, anchor_x(x), anchor_y(y));
    Particle_Play_Random_Figure(0, 0, anchor_x(x), anchor_y(y));
    // Built on ARENA_CELL_W, not on the anchor's 48 px a column, so the stars have their own start
    // point while the rainbow, figure and number use the anchor.
    const int cx = arenaScreenPosX + ARENA_CELL_W * x + 23;
    const int cy = arenaScreenPosY + ARENA_CELL_H * y + 21;
    // The colour is read from the grid at this moment, so the cell must still hold its block when
    // the effect starts.
    for (int i = 0; i < 3; ++i) Particles_Start_XY(cx, cy, arenaGrid[x][y]);
    Score_Add_Score(points, 0);
    Counter_Effect_Spawn_Number(points, static_cast<float>(anchor_x(x)), static_cast<float>(anchor_y(y)),
                                POINTS_NUMBER_TYPE);
    play_sound_ingame(SOUND_AREA);
    return 0;
}

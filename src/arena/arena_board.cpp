/*
 * Holds the board tables and cursor globals shared by the arena code, and puts them into known
 * states. The two create functions zero whole tables, including the entries outside the board,
 * while InitArena and the Clear functions visit just the 80 board cells. InitArena resets the cell
 * state before it has the random starting board built. The mouse conversion produces a cell that
 * can index the tables directly.
 */
#include "arena/arena_board.h"

#include <cstring>

#include "arena/arena_group.h"
#include "arena/random_board.h"
#include "arena_view/block_anim.h"
#include "arena_view/explode_anim.h"
#include "arena_view/flying_blocks.h"
#include "arena_view/shockwave.h"
#include "effects/particles.h"
#include "platform/system/chance.h"
#include "platform/system/clock.h"
#include "platform/input/input.h"

int32_t arenaGrid[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Special[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_PaintedArea[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_Counted[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_ExplodeColor[ARENA_TABLE_X][ARENA_TABLE_Y];
int32_t arenaGrid_ParticleColor[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockYOfs[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockYSpeed[ARENA_TABLE_X][ARENA_TABLE_Y];
float arenaGrid_BlockYSpeedAdd[ARENA_TABLE_X][ARENA_TABLE_Y];

int32_t arenaScreenPosX = 284;
int32_t arenaScreenPosY = 102;
int32_t ingame_Block_Colors = 5;
int32_t mouseCursorX = 0;
int32_t mouseCursorY = 0;
int32_t mouseCursorXOld = 0;
int32_t mouseCursorYOld = 0;

constexpr float BLOCK_FALL_ACCELERATION = 0.2f;  // px per frame per frame

// Zeroing by sizeof works because the tables are true arrays here, so their full 10 x 12 extent is
// covered.
int create_arena_cell_tables() {
    std::memset(arenaGrid, 0, sizeof arenaGrid);
    std::memset(arenaGrid_Special, 0, sizeof arenaGrid_Special);
    std::memset(arenaGrid_PaintedArea, 0, sizeof arenaGrid_PaintedArea);
    std::memset(arenaGrid_Counted, 0, sizeof arenaGrid_Counted);
    std::memset(arenaGrid_ExplodeColor, 0, sizeof arenaGrid_ExplodeColor);
    std::memset(arenaGrid_ParticleColor, 0, sizeof arenaGrid_ParticleColor);
    return 0;
}

// Zero bytes also read as 0.0f, so memset serves the float tables too. The acceleration stays 0
// until ClearArena_BlockAnim sets it, and with 0 a block waiting above its cell would not gain
// speed.
int create_arena_trail_and_fall_tables() {
    std::memset(Trail_Table_X, 0, sizeof Trail_Table_X);
    std::memset(Trail_Table_Y, 0, sizeof Trail_Table_Y);
    std::memset(arenaGrid_BlockYOfs, 0, sizeof arenaGrid_BlockYOfs);
    std::memset(arenaGrid_BlockYSpeed, 0, sizeof arenaGrid_BlockYSpeed);
    std::memset(arenaGrid_BlockYSpeedAdd, 0, sizeof arenaGrid_BlockYSpeedAdd);
    return 0;
}

int InitArena() {
    // Has to come before the loop, which draws a random frame for each cell.
    seed_random(millisecs());
    arenaShockWaveEffectMul = 0.0f;
    arenaShockWaveEffectSin = 0.0f;
    arenaShockWaveEffectSinMul = 0.0f;
    // The nesting decides which cell gets which random draw; swapping the loops would hand the
    // same sequence to different cells.
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid_ExplodeColor[x][y] = 0;
            arenaGrid_Flying[x][y] = 0;
            arenaGrid_Frame[x][y] = rand_int(0, 15);
            arenaGrid_AnimState[x][y] = 1;
            arenaGrid_AnimDirection[x][y] = 0;
            arenaGrid_Special[x][y] = 0;
            arenaGrid_BlockScale[x][y] = 0.0f;
            arenaGrid_BlockScaleTimer[x][y] = 400;
            arenaGrid_BlockScaleDelay[x][y] = 0;
            arenaGrid_BlockScaleSin[x][y] = 0.0f;
            arenaGrid_BlockScaleOfsXDelta[x][y] = 0.0f;
            arenaGrid_BlockScaleOfsYDelta[x][y] = 0.0f;
        }
    }
    InitArena_Explode_Anim();
    // Comes last, after the special marks and animation values of the previous board are gone.
    Arena_Generate_Random_Starting_Situation(ingame_Block_Colors);
    return 0;
}

// A mark left at 1 would be counted and exploded again by the painted-area functions.
int ClearArena_PaintedAreaMap() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_PaintedArea[x][y] = 0;
    return 0;
}

// The flood fill skips marked cells, so old marks would make it miss part of a group.
int ClearArena_Counted() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_Counted[x][y] = 0;
    return 0;
}

// A colour left here would make ParticleExplosions_For_PaintedAreaMap start a burst for a cell of
// an earlier explosion.
int ClearArena_ExplodeColor() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid_ExplodeColor[x][y] = 0;
    return 0;
}

int ClearArena_BlockAnim() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid_BlockYOfs[x][y] = 0.0f;
            arenaGrid_BlockYSpeed[x][y] = 0.0f;
            // Acceleration stays on even at rest: the fall update moves only blocks with a
            // negative offset, so a block at offset 0 does not drift.
            arenaGrid_BlockYSpeedAdd[x][y] = BLOCK_FALL_ACCELERATION;
        }
    }
    return 0;
}

int ConvertMouse_Coords_To_Blocks_InGame() {
    // Saved before the new cell is computed; if the pointer stayed within one cell, old and new
    // come out equal.
    mouseCursorXOld = mouseCursorX;
    mouseCursorYOld = mouseCursorY;
    // With the corner at 284, a mouse x of 400 gives 116 / 46 = column 2. At 250 the result is -34
    // / 46 = 0, and at 200 it is -1, which the clamp raises to 0.
    int column = (mouse_x() - arenaScreenPosX) / ARENA_CELL_W;  // truncates toward zero
    int row = (mouse_y() - arenaScreenPosY) / ARENA_CELL_H;
    if (column < 0) column = 0;
    if (column > ARENA_WIDTH - 1) column = ARENA_WIDTH - 1;
    if (row < 0) row = 0;
    if (row > ARENA_HEIGHT - 1) row = ARENA_HEIGHT - 1;
    mouseCursorX = column;
    mouseCursorY = row;
    return 0;
}

int ParticleExplosions_For_PaintedAreaMap() {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (arenaGrid_ExplodeColor[x][y] > 0) {
                // 23 and 21 are half the cell pitch of 46 by 42, which puts the burst at the
                // middle of the cell.
                Particles_Start_XY(arenaScreenPosX + ARENA_CELL_W * x + 23,
                                   arenaScreenPosY + ARENA_CELL_H * y + 21,
                                   arenaGrid_ExplodeColor[x][y]);
            }
        }
    }
    return 0;
}

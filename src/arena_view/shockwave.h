// The shockwave through the board and the starters that bundle the large-group and
// special-block effects. One wave at a time: a start overwrites every value of the
// running one. The board drawing (board_draw.h) evaluates the wave per cell.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

extern float arenaGrid_BlockScale[ARENA_TABLE_X][ARENA_TABLE_Y];        // wave amplitude, 0 still
extern int32_t arenaGrid_BlockScaleTimer[ARENA_TABLE_X][ARENA_TABLE_Y]; // frames before decay
extern int32_t arenaGrid_BlockScaleDelay[ARENA_TABLE_X][ARENA_TABLE_Y]; // frames before start
extern float arenaGrid_BlockScaleSin[ARENA_TABLE_X][ARENA_TABLE_Y];     // wave phase, degrees
extern float arenaGrid_BlockScaleOfsXDelta[ARENA_TABLE_X][ARENA_TABLE_Y];  // push factors
extern float arenaGrid_BlockScaleOfsYDelta[ARENA_TABLE_X][ARENA_TABLE_Y];
extern float arenaGrid_BlockScaleDistance[ARENA_TABLE_X][ARENA_TABLE_Y];   // cells from the centre
extern float arenaShockWaveEffectMul;     // whole-board ramp 0..1
extern float arenaShockWaveEffectSin;     // whole-board pulse phase, degrees
extern float arenaShockWaveEffectSinMul;  // 1 + 0.12 x sin(phase)
extern float arenaShockWaveEffectSpeed;   // every cell's phase step, degrees a frame; 7 at start

// A wave from cell (x, y): on all 80 cells the distance d in cells, the amplitude
// startScale, the timer duration, phase 0, delay d x 8 frames (truncated) and push factors
// (48 px a column, 42 px a row from the centre) / 100; ramp, pulse and pulse factor 0, the
// phase step speed. Returns 0.
int Arena_Start_Shockwave_Wobble(int x, int y, float speed, int duration, float startScale);
// Group of 7 or more at cell (x, y): caption 1 at (484, 272), special-block sound, the big
// wave, rainbow preset 10 at the cell's effect anchor, a random figure at the mouse.
int Start_Shockwave_Effect_And_Rainbow_And_Text(int x, int y);
// Group of 6 at cell (x, y): the small wave, rainbow preset 15 at the effect anchor,
// special-block sound.
int Start_Shockwave_Effect_And_Rainbow_And_Text_Small(int x, int y);
// Level-end award of the special block at (x, y): a wave, rainbow preset 12 and a random
// figure at the effect anchor, three star bursts of the block's colour at the cell centre,
// Score_Add_Score(points, 0), a floating number of the points (type 2) at the effect
// anchor, the area sound. Changes no cell.
int Start_Glint_Block_Effect(int x, int y, int points);

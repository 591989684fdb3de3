// The shockwave through the board and the starters that bundle the large-group and
// special-block effects.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

extern float arenaGrid_BlockScale[ARENA_TABLE_X][ARENA_TABLE_Y];        // wave amplitude, 0 still
extern int32_t arenaGrid_BlockScaleTimer[ARENA_TABLE_X][ARENA_TABLE_Y]; // frames before decay
extern int32_t arenaGrid_BlockScaleDelay[ARENA_TABLE_X][ARENA_TABLE_Y]; // frames before start
extern float arenaGrid_BlockScaleSin[ARENA_TABLE_X][ARENA_TABLE_Y];     // wave phase, degrees
extern float arenaGrid_BlockScaleOfsXDelta[ARENA_TABLE_X][ARENA_TABLE_Y];  // push direction
extern float arenaGrid_BlockScaleOfsYDelta[ARENA_TABLE_X][ARENA_TABLE_Y];
extern float arenaGrid_BlockScaleDistance[ARENA_TABLE_X][ARENA_TABLE_Y];   // from the centre
extern float arenaShockWaveEffectMul;     // whole-board ramp 0..1
extern float arenaShockWaveEffectSin;     // whole-board phase, degrees
extern float arenaShockWaveEffectSinMul;  // 1 + 0.12 x sin(phase)

// Large-group effect at cell (x, y): text, sound 20, a wave, a rainbow, a particle figure.
int Start_Shockwave_Effect_And_Rainbow_And_Text(int x, int y);
// Medium-group effect at cell (x, y): a small wave, a rainbow, sound 20.
int Start_Shockwave_Effect_And_Rainbow_And_Text_Small(int x, int y);
// Level-end award of the special block at (x, y): effects, the points added to the score
// with Score_Add_Score(points, 0) and a floating number. Changes no cell.
int Start_Glint_Block_Effect(int x, int y, int points);

#include "arena_view/shockwave.h"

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

// The arena folder owns the rules of play: the board tables, groups and strokes, the move
// rules and the move search, fall and refill, special blocks, tasks and combo, the score,
// the progress meter and the per-level difficulty. It may call the platform layer and
// common (the game's globals, the easing and the font), and arena_view, effects and audio
// to start the animations, sparks and sounds of a move. Its few upward calls go into the
// game flow: the no-more-moves start (move_search), the tutorial tips (move_rules), the
// results records (move_rules), the level goal (progress_meter) and the game over
// (life_crystal, never reached).
//
// The board: 8 columns by 10 rows of blocks. Every per-cell table has 10 x 12 entries
// indexed [x][y], of which x 0..7 and y 0..9 are the board. A whole-board visit goes
// y from 0 to 9 outside, x from 0 to 7 inside; per-cell random draws follow that order.
#pragma once
#include <cstdint>

constexpr int ARENA_WIDTH = 8;         // columns on the board
constexpr int ARENA_HEIGHT = 10;       // rows on the board
constexpr int ARENA_TABLE_X = 10;      // first index extent of every per-cell table
constexpr int ARENA_TABLE_Y = 12;      // second index extent of every per-cell table
constexpr int ARENA_CELL_W = 46;       // cell pitch across, px
constexpr int ARENA_CELL_H = 42;       // cell pitch down, px

// Block colour per cell: 0 empty, 1..5 a colour.
extern int32_t arenaGrid[ARENA_TABLE_X][ARENA_TABLE_Y];
// 1 where the block is a special block.
extern int32_t arenaGrid_Special[ARENA_TABLE_X][ARENA_TABLE_Y];
// 1 where the cell is painted by the current stroke.
extern int32_t arenaGrid_PaintedArea[ARENA_TABLE_X][ARENA_TABLE_Y];
// 1 where the last group measurement reached the cell.
extern int32_t arenaGrid_Counted[ARENA_TABLE_X][ARENA_TABLE_Y];
// Colour of a cell exploded by the current release, else 0.
extern int32_t arenaGrid_ExplodeColor[ARENA_TABLE_X][ARENA_TABLE_Y];
// Colour of the last block that exploded in the cell; never cleared.
extern int32_t arenaGrid_ParticleColor[ARENA_TABLE_X][ARENA_TABLE_Y];
// Fall animation: drawing offset (negative while falling), speed and acceleration.
extern float arenaGrid_BlockYOfs[ARENA_TABLE_X][ARENA_TABLE_Y];
extern float arenaGrid_BlockYSpeed[ARENA_TABLE_X][ARENA_TABLE_Y];
extern float arenaGrid_BlockYSpeedAdd[ARENA_TABLE_X][ARENA_TABLE_Y];

extern int32_t arenaScreenPosX;       // board's top-left corner on screen: 284
extern int32_t arenaScreenPosY;       // 102
extern int32_t ingame_Block_Colors;   // colours in play: 5
extern int32_t mouseCursorX;          // cell under the mouse at the last conversion
extern int32_t mouseCursorY;
extern int32_t mouseCursorXOld;       // the cell before the last conversion
extern int32_t mouseCursorYOld;

// Start-up block, first of the arena tables: the six block tables (colour, special,
// painted, counted, explode colour, particle colour), every entry 0. Returns 0.
int create_arena_cell_tables();
// Start-up block, after the presentation's effect tables: the two trail tables and the
// three fall tables, every entry 0. Returns 0.
int create_arena_trail_and_fall_tables();
// A fresh board for a level start: seeds the generator from the clock, resets the
// explode, flying, animation, special and shockwave values of every cell (one random
// animation frame 0..15 per cell in board order), switches the explosion sprites off
// and builds the random starting board (which seeds again). Returns 0.
int InitArena();
// Painted marks of the 80 cells to 0. Returns 0.
int ClearArena_PaintedAreaMap();
// Group-measurement marks of the 80 cells to 0. Returns 0.
int ClearArena_Counted();
// Explode colours of the 80 cells to 0. Returns 0.
int ClearArena_ExplodeColor();
// Every block at rest: offset 0, speed 0, acceleration 0.2. Returns 0.
int ClearArena_BlockAnim();
// The mouse position to a board cell: (mouse - corner) / pitch, truncated toward zero,
// then clamped to the board. Returns 0.
int ConvertMouse_Coords_To_Blocks_InGame();
// Not called by the game: a star burst at every exploded cell, in board order. Returns 0.
int ParticleExplosions_For_PaintedAreaMap();

// Measuring the same-colour group under a cell (a depth-first flood fill over edge
// neighbours: up, right, down, left), counting and exploding the painted cells, and the
// trail: the painted cells in painting order, entry 0 the pressed cell.
#pragma once
#include <cstdint>

constexpr int TRAIL_TABLE_SIZE = 90;   // entries of each trail table
constexpr int TRAIL_MAX_BLOCKS = 80;   // entries a trail can hold

extern int32_t g_blockColor;    // colour the current fill follows
extern int32_t g_totalBlocks;   // cells the current fill has counted
extern int32_t Trail_Table_X[TRAIL_TABLE_SIZE];
extern int32_t Trail_Table_Y[TRAIL_TABLE_SIZE];
extern int32_t Trail_Block_Count;  // entries in use, 0..80

// Size of the group holding (x, y): its cell count for 2 or more, 0 for a lone block.
// Rewrites g_blockColor, g_totalBlocks and arenaGrid_Counted.
int CalcAreaSizeInBlocks(int x, int y);
// The recursive step of the fill; the caller sets the colour, zeroes the count and
// clears the marks first. The start cell is not marked, so a neighbour counts it back.
int Sub_CalcAreaSizeInBlocks(int x, int y);
// Cells painted by the current stroke.
int CalculateArenaPaintedArea();
// Every painted cell: its colour goes to its explode and particle colour and the cell is
// emptied; the marks stay. Returns how many cells exploded.
int ExplodeArenaPaintedArea();
// Entries 0..80 to 0 and the count to 0. Returns 0.
int Trail_Init();
// Appends (x, y) while fewer than 80 entries are held. Returns 0.
int Trail_Add_BlockPosition(int x, int y);
// Drops the last entry, if any; x and y are not used. Returns 0.
int Trail_Delete_BlockPosition(int x, int y);
// Not called by the game: the trail's entries and count in the debug font.
int trail_debug_draw();

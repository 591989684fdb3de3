// The largest-rectangle bonus: the largest axis-aligned rectangle of marked cells, both
// sides at least 2, found by a row-by-row scan (the first of equal areas wins), and its
// text and spark-line effect.
#pragma once
#include <cstdint>

#include "arena/arena_board.h"

using ArenaTable = int32_t[ARENA_TABLE_X][ARENA_TABLE_Y];

extern int32_t Area_Bonus_X;       // top-left cell of the last rectangle found
extern int32_t Area_Bonus_Y;
extern int32_t Area_Bonus_Width;   // its size in cells
extern int32_t Area_Bonus_Height;

// Length of the run of marked cells from (x, y) to the right.
int Return_How_Wide_Of_This_Block_Type(const ArenaTable& grid, int x, int y);
// 1 if the run of marked cells from (x, y) is at least width long.
int Return_Does_This_Width_Fit(const ArenaTable& grid, int x, int y, int width);
// Top and bottom rows of the unbroken stretch of rows from y whose run from x fits width.
int Top_Y_For_This_Width(const ArenaTable& grid, int x, int y, int width);
int Bottom_Y_For_This_Width(const ArenaTable& grid, int x, int y, int width);
// Area of the best rectangle (0 if none); stores it in Area_Bonus_*.
int Find_Largest_Square_Area_From_Exploded_Grid(const ArenaTable& grid);
int Reset_Area_Bonus_Coordinates();
int Set_Area_Bonus_Coordinates(int x, int y, int width, int height);
// count + 1 sparks from (x, y), step px apart: direction 1 rightward, 2 downward.
int Draw_One_Edge_Particles(float x, float y, int direction, float step, int count);
// Text 7 at the stored rectangle's top-left corner and spark lines along its edges.
int Start_Square_Area_Bonus_Effects();

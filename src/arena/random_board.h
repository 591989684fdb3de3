// The patterned random starting board: a board of colour 1 overlaid with 51 full rows,
// 51 vertical runs to the bottom edge, 151 2 x 2 squares and 71 single cells, their
// colours taken in turn. 597 draws after its own seed, row before column.
#pragma once

// Seeds the generator from the millisecond clock and rewrites all 80 colours of arenaGrid
// with colours 1..colours. Returns 0.
int Arena_Generate_Random_Starting_Situation(int colours);
// Fills w columns by h rows from top-left (x, y) with colour, clipped at the right and
// bottom edges of the board. Returns 0.
int Arena_Generate_Block_Square(int x, int y, int w, int h, int colour);

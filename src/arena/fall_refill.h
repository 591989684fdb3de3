// Fall and refill after a release: the columns close over empty cells (blocks keep their
// order and special flags), every empty cell gets a new random block or the pending
// special block, and each moved or new block falls into its cell over the next frames
// after a common wait. The board tables are final at once; only the drawing lags.
#pragma once
#include <cstdint>

constexpr float BLOCK_FALL_TOP_SPEED_TEST = 7.0f;  // speed below which a block accelerates
constexpr int REFILL_START_HEIGHT = 140;           // px above the board of a new stack

extern int32_t arenaWaitCounterBlocksFall;    // frames no falling block moves
extern int32_t Special_Block_From_Next_Drop;  // colour of the special block the next refill drops, 0 none

// Sets the wait, then closes every column's gaps (rows from the bottom up). Returns 0.
int AfterExplosion_BlocksFallDown(int wait);
// Moves the part of column x above the empty run whose lowest cell is row y and whose
// length is gap down by gap rows; the moved blocks start gap x 42 px above their cells.
int shiftOneColumnDown(int x, int y, int gap);
// Fills every empty cell in board order with a random colour (one draw each), each stack
// starting 42 e + 140 px above (e the column's empty count); the pending special block
// takes the last filled cell. Returns 0.
int AfterExplosion_GenerateNewBlocksToEmptySpaces();
// Empty cells of column x.
int HowManyEmptySpacesInThisColumn(int x);
// One frame of the fall: counts the wait down, and once it is 0 moves, lands (landing
// animation) and accelerates the blocks. Returns 0.
int Update_BlockAnim_YOfs();

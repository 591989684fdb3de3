// Special blocks: an exploded group holding one clears the whole board; at the level
// goal every special block left on the board is flashed and then awarded in row order,
// the k-th worth k x combo x 100000, one every 80 frames after a wait of 150.
#pragma once
#include <cstdint>

extern int32_t glint_blocks_state_counter;  // frames to the next award tick
extern int32_t glint_blocks_state_done;     // 1 once the scan passed the last cell
extern int32_t glint_blocks_x;              // the cell the next tick examines
extern int32_t glint_blocks_y;
extern int32_t glint_blocks_cur_score_add;  // points of the next award
extern int32_t glint_blocks_block_number;   // awards made so far plus one

// Level start: the special flags of the 80 cells to 0. Returns 0.
int Arena_Special_Blocks_Init_On_Level_Start();
// After an explosion: when a special block was among the exploded cells, clears their
// flags and explodes the whole board; returns 80 then, else 0.
int Arena_Check_If_There_Was_Special_Blocks();
// Rainbow preset 14 on every special block, sound 1 once if there was any. Returns 0.
int Glint_Blocks_Flash_All_Blocks();
// Not called by the game: the same rainbows without the sound. Returns 0.
int Glint_Blocks_Flash_During_Gameplay();
// Starts the level-end awards. Returns 0.
int Init_Glint_Blocks_Bonuses_State();
// One state-5 frame of the awards. Returns 0.
int Update_Glint_Blocks_Bonuses_State();
// Moves the scan to the next special block in row order, or ends it. Returns 0.
int Update_Glint_Blocks_Goto_Next();

// Entering the no-more-moves state.
#pragma once

// Game_State 8 and its frame count 0, the bounce on every block, sound 10, pending clicks
// flushed, the exit question closed, a new high score saved. Returns 0.
int Init_No_More_Moves();

// The no-more-moves state (8): the level ends when the move search finds no paintable
// group. The blocks bounce, "NO MORE MOVES" stands over the board, a new high score is
// shown and saved at once, and from the 101st frame "TRY AGAIN?" asks: Yes plays the same
// level again, No leaves for the title; both with the run's score at 0.
#pragma once
#include <cstdint>

constexpr int NO_MORE_MOVES_ASK_AFTER = 100;  // state-8 frames before the question

extern int32_t no_more_moves_state_counter;  // state-8 frames so far

// GAME_STATE_NO_MORE_MOVES with its frame count 0, the bounce on every block, sound 10,
// pending clicks flushed, the exit question closed, a new high score saved. Returns 0.
int Init_No_More_Moves();
// One state-8 frame: the texts, and from the 101st frame the question with Yes and No.
// Returns 0.
int No_More_Moves_State_Update();

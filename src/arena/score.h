// The score of the game in progress.
#pragma once
#include <cstdint>

extern int64_t score_Current_Level;       // the running score
extern int64_t score_Current_Level_Show;  // the score as shown, counting up toward it

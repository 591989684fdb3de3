// The single-stroke path search: from one start block, finds a stroke (one orthogonal
// step at a time, never entering a block twice) that paints the start block's whole
// same-colour group, depth first, with a budget of visits per start block.
#pragma once
#include <cstdint>

constexpr int HINT_PATH_VISIT_BUDGET = 10000;  // visits per start block before it gives up

// Runs one whole search from (x, y). Afterwards HintPath_Found is 1 when a stroke over
// the whole group was found, and HintPath_Found_X/Y[1..HintPath_Found_Len] hold it.
int Find_Hint_Path(int x, int y);

extern int32_t HintPath_Found;
extern int32_t HintPath_Found_Len;
extern int32_t HintPath_Found_X[90];
extern int32_t HintPath_Found_Y[90];

// The title screen.
#pragma once
#include <cstdint>

extern int32_t g_back_from_game;  // 1 after the first visit: no intro captions

// The title screen's frame loop, until Start, Continue or Exit (or the quit request).
// Returns 0.
int Title_Screen_Main(int back_from_game);

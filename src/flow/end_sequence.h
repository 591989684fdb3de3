// The closing sequence after the last level.
#pragma once
#include <cstdint>
#include <string>

extern int32_t g_end_screen_draw;  // 1 while the closing scene owns the screen

// Starts the closing sequence for the player's name and final score: Game_State 9, the
// fade toward white, the closing music. Returns 0.
int Init_End_Screen(const std::string& name, int64_t score, int isNewHighScore);
// One state-9 frame: while g_end_screen_draw is 1, the closing scene. Returns 0.
int Draw_End_Sequence();
// The closing scene is not drawn. Returns 0.
int Reset_End_Screen_Variables();

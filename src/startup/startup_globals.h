// Start-up settings and globals that other subsystems read.
#pragma once
#include <cstdint>
#include <string>

// Folder prefix joined in front of every save file's name; empty, so the save files lie
// in the working directory (the executable's folder).
extern std::string g_save_dir;

extern int32_t FULLSCREEN_FLAG;  // 1 full screen, 0 window: the mode of the open display
extern const int32_t res_x;      // 800: full-screen width
extern const int32_t res_y;      // 600: full-screen height

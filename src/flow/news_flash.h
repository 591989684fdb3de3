// The title screen's one-line message: one slot, a new message replaces the shown one.
#pragma once
#include <cstdint>
#include <string>

extern std::string g_news_flash_string;  // the message
extern int32_t g_news_flash_active;      // 1 while the message is shown
extern int32_t g_news_flash_timer;       // frames of showing left
extern float g_news_flash_alpha;         // 0 at each message; nothing reads it
extern int32_t g_news_flash_fade_dir;    // 1 at each message; nothing reads it

// Makes text the message for the given number of frames, replacing any other. Returns 0.
int32_t NewsFlash(const std::string& text, int32_t frames);
// While a message is shown: counts its frames down (it ends in the call that reaches 0,
// after being drawn once more; 0 or fewer frames never end) and draws it centred on
// (x, y), sheet 2, scale 0.5. Returns 0.
int32_t NewsFlash_Draw(float x, float y);

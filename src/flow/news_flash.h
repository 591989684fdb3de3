// The title screen's one-line message.
#pragma once
#include <cstdint>
#include <string>

extern std::string g_news_flash_string;  // the message
extern int32_t g_news_flash_active;      // 1 while the message is shown
extern int32_t g_news_flash_timer;       // frames of showing left

// Makes text the message for the given number of frames, replacing any other. Returns 0.
int32_t NewsFlash(const std::string& text, int32_t frames);
// Counts the message's frames down and draws it centred on (x, y). Returns 0.
int32_t NewsFlash_Draw(float x, float y);

// Stand-ins for the news flash line until the game flow lands it: the message is kept
// but never drawn.
#include "flow/news_flash.h"

std::string g_news_flash_string;
int32_t g_news_flash_active = 0;
int32_t g_news_flash_timer = 0;

int32_t NewsFlash(const std::string& text, int32_t frames) {
    g_news_flash_string = text;
    g_news_flash_active = 1;
    g_news_flash_timer = frames;
    return 0;
}

int32_t NewsFlash_Draw(float, float) { return 0; }

/*
 * Holds one message in globals and draws it while its flag is 1. NewsFlash fills the slot, and
 * each NewsFlash_Draw call uses up one frame, so the time stands still while nothing draws it.
 */
#include "flow/news_flash.h"

#include "common/png_font.h"

std::string g_news_flash_string;
int32_t g_news_flash_active = 0;
int32_t g_news_flash_timer = 0;
float g_news_flash_alpha = 0.0f;
int32_t g_news_flash_fade_dir = 0;

namespace {
constexpr int NEWS_SHEET = 2;
constexpr float NEWS_SCALE = 0.5f;
}  // namespace

int32_t NewsFlash(const std::string& text, int32_t frames) {
    g_news_flash_string = text;
    g_news_flash_active = 1;
    g_news_flash_timer = frames;
    g_news_flash_alpha = 0.0f;
    g_news_flash_fade_dir = 1;
    return 0;
}

int32_t NewsFlash_Draw(float x, float y) {
    if (g_news_flash_active != 1) return 0;
    // With 2 frames the first call leaves 1 and the second leaves 0 and clears the flag, yet both
    // draw. A timer of 0 skips this block, so that message stays until it is replaced.
    if (g_news_flash_timer > 0) {
        g_news_flash_timer -= 1;
        if (g_news_flash_timer == 0) g_news_flash_active = 0;
    }
    PngFont::DrawString(static_cast<int>(x), static_cast<int>(y), g_news_flash_string, 1, 1,
                        NEWS_SHEET, NEWS_SCALE);
    return 0;
}

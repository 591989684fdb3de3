/*
 * Checks four conversions between the platform and the game: SDL key codes to game key codes,
 * UTF-8 bytes to code points, window pixels to drawing-space points, and characters to glyph rows.
 * The key and letterbox scaling tests walk tables of expected values, while the others check
 * chosen inputs and their edges. No test depends on another having run.
 */
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include "platform/video/debug_font.h"
#include "platform/input/input.h"
#include "platform/video/letterbox.h"
#include "platform/input/sdl_keys.h"

TEST(SdlKeys, MapToTheGameKeyCodes) {
    // Two SDL keys may share one game code, as both Enter keys give 13; SDLK_MENU expects 0.
    struct Case {
        int sdl;
        int game;
    } cases[] = {
        {SDLK_a, 65},        {SDLK_w, KEY_W},     {SDLK_z, 90},        {SDLK_0, 48},
        {SDLK_9, 57},        {SDLK_RETURN, 13},   {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8},
        {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},    {SDLK_LEFT, 37},     {SDLK_UP, 38},
        {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},     {SDLK_F1, 112},      {SDLK_F12, 123},
        {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_0, 96},    {SDLK_DELETE, 46},
        {SDLK_LSHIFT, 16},   {SDLK_MENU, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(game_key_for_sdl(c.sdl), c.game) << c.sdl;
}

TEST(SdlKeys, DecodesTypedUtf8) {
    int out[8];
    ASSERT_EQ(decode_utf8("A\xc3\xa9\xe2\x82\xac", out, 8), 3);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(out[1], 0xe9);
    EXPECT_EQ(out[2], 0x20ac);
    // The literal is split because a hex escape takes every hex digit that follows, so an unsplit
    // A would join it.
    ASSERT_EQ(decode_utf8("\xc3" "A", out, 8), 2);  // broken sequence: bytes as they are
    EXPECT_EQ(out[0], 0xc3);
    EXPECT_EQ(out[1], 'A');
    EXPECT_EQ(decode_utf8("abcdef", out, 3), 3);  // never writes past the room given
}

TEST(Letterbox, ScalesAndCentresTheDrawingSpace) {
    struct Case {
        int sw, sh;
        Letterbox expect;
    } cases[] = {
        {800, 600, {0, 0, 800, 600}},
        {1280, 1024, {0, 32, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}},
        {1600, 1200, {0, 0, 1600, 1200}},
    };
    for (const Case& c : cases) {
        // The smaller ratio sets the scale: 1280x1024 gives min(1.6, 1.71), so 1280x960 with 64
        // spare rows, 32 above.
        Letterbox b = letterbox_for(c.sw, c.sh, 800, 600);
        EXPECT_EQ(b.x, c.expect.x) << c.sw;
        EXPECT_EQ(b.y, c.expect.y) << c.sw;
        EXPECT_EQ(b.w, c.expect.w) << c.sw;
        EXPECT_EQ(b.h, c.expect.h) << c.sw;
    }
}

TEST(Letterbox, MapsPointsBothWays) {
    Letterbox b = letterbox_for(1920, 1080, 800, 600);
    int x, y;
    screen_to_space(b, 800, 600, 240, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The picture's last pixel: 1439 * 800 / 1440 is 799.4, cut to 799.
    screen_to_space(b, 800, 600, 1679, 1079, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    screen_to_space(b, 800, 600, 10, 500, x, y);  // in the left bar
    EXPECT_EQ(x, 0);
    int sx, sy;
    space_to_screen(b, 800, 600, 400, 300, sx, sy);
    screen_to_space(b, 800, 600, sx, sy, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

TEST(DebugFont, EveryPrintableCharacterHasAGlyph) {
    auto lit = [](const uint8_t* rows) {
        int n = 0;
        for (int r = 0; r < DEBUG_FONT_HEIGHT; ++r) n += __builtin_popcount(rows[r]);
        return n;
    };
    // Asserted first, since lit reads through the pointer.
    ASSERT_TRUE(debug_glyph_rows(' '));
    EXPECT_EQ(lit(debug_glyph_rows(' ')), 0);
    for (int c = '!'; c <= '~'; ++c) EXPECT_GT(lit(debug_glyph_rows(c)), 0) << char(c);
    // 31 and 127 lie just outside the printable range.
    EXPECT_EQ(debug_glyph_rows(31), nullptr);
    EXPECT_EQ(debug_glyph_rows(127), nullptr);
}

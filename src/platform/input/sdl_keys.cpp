/*
 * Translates what SDL reports into the numbers the input layer stores: key symbols by arithmetic
 * for letters and digits and by a table search for the rest, and typed text by a small UTF-8
 * decoder. Both functions depend only on their arguments and keep no state between calls.
 */
#include "platform/input/sdl_keys.h"

#include <SDL_keycode.h>

#include "platform/input/input.h"

namespace {
// Several SDL keys may share one game code, as left and right Shift both give 16, so the mapping
// cannot be reversed.
struct KeyPair {
    int sdl;
    int game;
};

// Keys other than letters and digits.
constexpr KeyPair KEY_TABLE[] = {
    {SDLK_BACKSPACE, KEY_BACKSPACE}, {SDLK_TAB, KEY_TAB},
    {SDLK_RETURN, KEY_ENTER},        {SDLK_KP_ENTER, KEY_ENTER},
    {SDLK_LSHIFT, 16},               {SDLK_RSHIFT, 16},
    {SDLK_LCTRL, 17},                {SDLK_RCTRL, 17},
    {SDLK_LALT, 18},                 {SDLK_RALT, 18},
    {SDLK_PAUSE, 19},                {SDLK_CAPSLOCK, 20},
    {SDLK_ESCAPE, KEY_ESCAPE},       {SDLK_SPACE, KEY_SPACE},
    {SDLK_PAGEUP, 33},               {SDLK_PAGEDOWN, 34},
    {SDLK_END, 35},                  {SDLK_HOME, 36},
    {SDLK_LEFT, KEY_LEFT},           {SDLK_UP, KEY_UP},
    {SDLK_RIGHT, KEY_RIGHT},         {SDLK_DOWN, KEY_DOWN},
    {SDLK_PRINTSCREEN, 44},          {SDLK_INSERT, 45},
    {SDLK_DELETE, 46},               {SDLK_KP_0, 96},
    {SDLK_KP_1, 97},                 {SDLK_KP_2, 98},
    {SDLK_KP_3, 99},                 {SDLK_KP_4, 100},
    {SDLK_KP_5, 101},                {SDLK_KP_6, 102},
    {SDLK_KP_7, 103},                {SDLK_KP_8, 104},
    {SDLK_KP_9, 105},                {SDLK_KP_MULTIPLY, 106},
    {SDLK_KP_PLUS, 107},             {SDLK_KP_MINUS, 109},
    {SDLK_KP_PERIOD, 110},           {SDLK_KP_DIVIDE, 111},
    {SDLK_F1, KEY_F1},               {SDLK_F2, 113},
    {SDLK_F3, 114},                  {SDLK_F4, 115},
    {SDLK_F5, 116},                  {SDLK_F6, 117},
    {SDLK_F7, 118},                  {SDLK_F8, 119},
    {SDLK_F9, 120},                  {SDLK_F10, 121},
    {SDLK_F11, 122},                 {SDLK_F12, 123},
    {SDLK_NUMLOCKCLEAR, 144},        {SDLK_SCROLLLOCK, 145},
    {SDLK_SEMICOLON, 186},           {SDLK_EQUALS, 187},
    {SDLK_COMMA, 188},               {SDLK_MINUS, 189},
    {SDLK_PERIOD, 190},              {SDLK_SLASH, 191},
    {SDLK_BACKQUOTE, 192},           {SDLK_LEFTBRACKET, 219},
    {SDLK_BACKSLASH, 220},           {SDLK_RIGHTBRACKET, 221},
    {SDLK_QUOTE, 222},
};
}  // namespace

int game_key_for_sdl(int sdl_keycode) {
    // SDL letter symbols are lower-case ASCII, so w gives 119 - 97 + 65 = 87.
    if (sdl_keycode >= SDLK_a && sdl_keycode <= SDLK_z) return sdl_keycode - SDLK_a + KEY_A;
    if (sdl_keycode >= SDLK_0 && sdl_keycode <= SDLK_9) return sdl_keycode - SDLK_0 + KEY_0;
    for (const KeyPair& k : KEY_TABLE)
        if (k.sdl == sdl_keycode) return k.game;
    return 0;
}

// Null text gives 0 codes. Text that does not fit in max_out is cut off between characters.
int decode_utf8(const char* text, int* out, int max_out) {
    int n = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (p && *p && n < max_out) {
        unsigned c = *p;
        // Number of continuation bytes the lead byte promises; the two checks below turn bytes
        // that cannot start a character into -1.
        int extra = c >= 0xf0 && c < 0xf8 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        if (c >= 0x80 && c < 0xc0) extra = -1;  // stray continuation byte
        if (c >= 0xf8) extra = -1;
        unsigned code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0f : extra == 1 ? c & 0x1f : c;
        int used = 1;
        bool ok = extra >= 0;
        for (int i = 1; ok && i <= extra; ++i) {
            // The terminating zero fails this test as well, so a sequence cut short at the end of
            // the text is never read past it.
            if ((p[i] & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3, then 3 x 64 + 41 = 233.
            code = (code << 6) | (p[i] & 0x3f);
            used = i + 1;
        }
        // Only the lead byte is consumed, so the bytes after it are looked at afresh: C3 41 gives
        // 195, then 65.
        if (!ok || (extra > 0 && used != extra + 1)) {
            code = c;
            used = 1;
        }
        out[n++] = static_cast<int>(code);
        p += used;
    }
    return n;
}

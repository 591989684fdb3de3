// SDL's key symbols turned into the game's key codes (see input.h): letters are their
// capital ASCII codes, digits their ASCII codes, and the other keys the classic desktop
// virtual-key numbers (Enter 13, Escape 27, arrows 37-40, keypad 96-111, F1 112 ...).
#pragma once

// The game's code for an SDL key symbol (SDL_Keycode), or 0 for a key the game has no
// code for.
int game_key_for_sdl(int sdl_keycode);

// Decodes UTF-8 text (SDL's typed text) into character codes; a malformed byte counts as
// one character of its own value. Returns how many codes were written (at most max_out).
int decode_utf8(const char* text, int* out, int max_out);

// platform/input owns the polled mouse, keys, typed characters and quit request, and SDL's key codes.
//
// Polled input: the mouse in the 800 x 600 drawing space, keys by the game's key codes,
// typed characters and the system's quit request. The display layer feeds it from the
// window's events each time a frame is presented; tests feed it directly.
#pragma once

// Key codes as the game uses them: letters are their capital ASCII codes (W is 87),
// digits their ASCII codes.
constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_TAB = 9;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int KEY_SPACE = 32;
constexpr int KEY_LEFT = 37;
constexpr int KEY_UP = 38;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_DOWN = 40;
constexpr int KEY_0 = 48;
constexpr int KEY_A = 65;
constexpr int KEY_W = 87;
constexpr int KEY_F1 = 112;
constexpr int KEY_CODE_LIMIT = 256;  // codes are 1..255

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 3;

// Mouse position in drawing-space pixels (whole numbers).
int mouse_x();
int mouse_y();
// 1 while the button is held.
int mouse_down(int button);
// Presses since the last read; reading resets the count to 0.
int mouse_hits(int button);
// 1 while the key is held.
int key_down(int key);
// Presses since the last read; reading resets the count to 0.
int key_hits(int key);
// Next typed character (Enter 13, Backspace 8), or 0 when none is waiting.
int next_typed_char();
// Discards pending key presses, held keys and typed characters.
void flush_keys();
// Discards pending clicks and held buttons.
void flush_mouse();
// 1 if the system asked the program to quit since the last read; reading resets it.
int quit_requested();

// Feeding the state (display backends and test scripts).
void input_reset();  // everything up, nothing pending: done at every display open
void input_mouse_move(int x, int y);
void input_mouse_button(int button, bool down);
void input_key(int key, bool down);
void input_typed_char(int c);
void input_quit_request();

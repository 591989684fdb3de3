/*
 * Keeps the input state between the feeding calls, which write it, and the polling calls, which
 * read it. A press both marks a key or button as held and adds to its count; reading a count, a
 * typed character or the quit request uses it up, so two readers would share the presses between
 * them. Nothing here locks, so feeding and polling belong on one thread.
 */
#include "platform/input/input.h"

#include <deque>

namespace {
// Buttons index the arrays directly, so slot 0 exists but is not used.
constexpr int MOUSE_BUTTONS = 4;           // buttons 1..3
constexpr int TYPED_QUEUE_LIMIT = 256;     // typed characters kept before old ones drop

int g_mouse_x = 0, g_mouse_y = 0;          // last mouse position
int g_mouse_held[MOUSE_BUTTONS] = {};      // held buttons
int g_mouse_hit_count[MOUSE_BUTTONS] = {}; // presses not yet read
int g_key_held[KEY_CODE_LIMIT] = {};       // held keys
int g_key_hit_count[KEY_CODE_LIMIT] = {};  // presses not yet read
std::deque<int> g_typed;                   // typed characters not yet read
int g_quit = 0;                            // quit request not yet read

bool valid_button(int b) { return b >= 1 && b < MOUSE_BUTTONS; }
bool valid_key(int k) { return k > 0 && k < KEY_CODE_LIMIT; }
}  // namespace

int mouse_x() { return g_mouse_x; }
int mouse_y() { return g_mouse_y; }
int mouse_down(int button) { return valid_button(button) ? g_mouse_held[button] : 0; }
int mouse_hits(int button) {
    if (!valid_button(button)) return 0;
    int n = g_mouse_hit_count[button];
    g_mouse_hit_count[button] = 0;
    return n;
}
int key_down(int key) { return valid_key(key) ? g_key_held[key] : 0; }
int key_hits(int key) {
    if (!valid_key(key)) return 0;
    int n = g_key_hit_count[key];
    g_key_hit_count[key] = 0;
    return n;
}
int next_typed_char() {
    if (g_typed.empty()) return 0;
    int c = g_typed.front();
    g_typed.pop_front();
    return c;
}
// A key still physically down reads as up afterwards, and its next down event, even a repeat,
// counts as a new press.
void flush_keys() {
    for (int i = 0; i < KEY_CODE_LIMIT; ++i) g_key_held[i] = g_key_hit_count[i] = 0;
    g_typed.clear();
}
void flush_mouse() {
    for (int i = 0; i < MOUSE_BUTTONS; ++i) g_mouse_held[i] = g_mouse_hit_count[i] = 0;
}
int quit_requested() {
    int q = g_quit;
    g_quit = 0;
    return q;
}

// The mouse position is kept.
void input_reset() {
    flush_keys();
    flush_mouse();
    g_quit = 0;
}
void input_mouse_move(int x, int y) {
    g_mouse_x = x;
    g_mouse_y = y;
}
void input_mouse_button(int button, bool down) {
    if (!valid_button(button)) return;
    // Only the change from up to down counts: down, down, up, down gives 2 hits.
    if (down && !g_mouse_held[button]) ++g_mouse_hit_count[button];
    g_mouse_held[button] = down ? 1 : 0;
}
void input_key(int key, bool down) {
    if (!valid_key(key)) return;
    if (down && !g_key_held[key]) ++g_key_hit_count[key];
    g_key_held[key] = down ? 1 : 0;
}
void input_typed_char(int c) {
    // Zero is what next_typed_char returns for an empty queue, so it cannot be stored as a
    // character.
    if (c <= 0) return;
    if (static_cast<int>(g_typed.size()) >= TYPED_QUEUE_LIMIT) g_typed.pop_front();
    g_typed.push_back(c);
}
void input_quit_request() { g_quit = 1; }

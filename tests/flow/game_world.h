// The game screen on the test backends: the start-up's tables and pictures that the game
// loop needs (or the whole start-up), a frame script run from the frame hook inside
// Ingame_Main_Loop, and readers of what a recorded frame drew.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/video/recorder.h"

// The saves go to a fresh folder of this process, removed at its end. Headless recorder on
// the virtual clock, audio output kept closed, and the tables and pictures of the game
// screen and its effects loaded as the start-up loads them (no sounds, no splash fades).
// Once a process;
// later calls change nothing.
void start_game_world();
// The same on the OpenGL backend (a window on the X display); false when none opens.
bool start_gl_game_world();
// The pictures and tables of the game screen's board as the start-up loads them (its
// blocks, frame, numbers, texts and meter) and, with_effects, those of the effects around
// it (stars, sparks, the curve, rainbows, clouds, floating lights, figures). The game
// world loads both with the rest of the screen.
void load_game_screen_pictures(bool with_effects);
// The whole start-up (splash fades included), in a window, on the backend installed
// before (the recorder when none is); the saves as for start_game_world.
void run_whole_startup();
// The same with the saves in the working folder as it stands, and the virtual clock
// starting at clock_start_ms (the level starts seed the random generator from it).
void run_whole_startup_in_working_folder(int64_t clock_start_ms = 1000);

// Runs Ingame_Main_Loop with Game_State GAME_STATE_PLAYING and Game_Level level (the
// running score as it stands). step(frame) runs after every presented frame (frame 1
// first) and sets the next frame's input; the loop ends when step sets Quit_Main_Game, or
// after max_frames.
// Returns the frames presented.
int run_game(int level, const std::function<void(int frame)>& step, int max_frames = 20000);

// The mouse for the next frame: position and left button.
void set_mouse(int x, int y, bool held);

// The font texts of a recorded frame: each run of glyph draws from one sheet at one
// height, as lower-case text, in drawing order.
struct DrawnText {
    std::string text;
    float x = 0, y = 0;  // first glyph's centre
    int sheet = 0;       // 1..4
};
std::vector<DrawnText> frame_texts(const std::vector<DrawCall>& calls);
bool frame_has_text(const std::vector<DrawCall>& calls, const std::string& text);
// The index of the first image call whose path ends with suffix, or -1.
int first_draw_of(const std::vector<DrawCall>& calls, const std::string& suffix);
int last_draw_of(const std::vector<DrawCall>& calls, const std::string& suffix);

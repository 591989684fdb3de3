// The closing sequence after the last level: out of the white a turning galaxy, the four
// intro captions in turn, the earth trembling into place, then the player's name and
// final score and a spoken praise line. It lives in the game loop as state 9 and has no
// end of its own: the game's Exit button and its question, or the window's close, leave it.
#pragma once
#include <cstdint>
#include <string>

extern int32_t g_end_screen_draw;             // 1 while the closing scene owns the screen
extern float g_end_screen_sin;                // wobble and turn phase; kept across sequences
extern int32_t g_end_screen_text_timer;       // frames until the caption starts to fade out
extern int32_t g_end_screen_text_num;         // caption shown, or the one to follow: 1..5
extern float g_end_screen_text_alpha;         // caption opacity, eased toward the target
extern float g_end_screen_text_alpha_targ;    // caption opacity target
extern int32_t g_end_screen_text_alpha_dir;   // 0 hold, 1 raise, 2 lower the target
extern int32_t g_end_screen_text_start;       // frames before the captions begin
extern int32_t g_end_screen_earth_timer;      // drawn frames since the start
extern float g_end_screen_earth_shake;        // the earth's tremble, 1 falling to 0
extern float g_end_screen_earth_rot;          // the earth's angle, degrees
extern float g_end_screen_earth_alpha;        // the earth's opacity factor
extern std::string g_end_screen_player_name;  // the name shown
extern int64_t g_end_screen_player_score;     // the score shown
extern int32_t g_end_screen_player_isnewhigh; // 1: "NEW HIGH SCORE!"
extern int32_t g_end_screen_sound_num;        // 1 until the praise voice has started

// Starts the closing sequence for the player's name and final score: the closing music
// fading in, the fade toward white, Game_State GAME_STATE_CLOSING, every timer and caption
// afresh (the wobble phase goes on from where it stood). Returns 0.
int Init_End_Screen(const std::string& name, int64_t score, int isNewHighScore);
// One state-9 frame: while g_end_screen_draw is 1, the closing scene over a black clear;
// otherwise nothing at all. Returns 0.
int Draw_End_Sequence();
// Points the current caption at caption n (1..4); any other n changes nothing. Returns 0.
int Set_End_Text(int n);
// The closing scene is not drawn. Returns 0.
int Reset_End_Screen_Variables();

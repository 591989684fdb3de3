// The title screen: one blocking frame loop over an animated backdrop (background,
// galaxy, earth, clouds, logo, flare, rainbows), the intro captions of the first visit,
// the best score, the version text, the news line and seven buttons; Sign in and Options
// put the profile list or the two volume sliders in the logo's place.
//
// The buttons act on the press: a button fires in the frame in which the pointer is over
// it after its Update and the left button's hit count (read only then) reports a press.
// Start, Continue and Exit leave through a 201-frame exit fade; the quit request leaves
// at once. Once the exit fade has begun, the page buttons, the profile list and name
// typing do nothing (their presses are still taken), so the profile a game was started or
// continued with stays the current one.
#pragma once
#include <cstdint>

extern int32_t g_back_from_game;   // 1 after the first visit: no intro captions
extern float Title_Flare_Rotate;   // the flare's angle, degrees; never reset

// State of one visit, set at every entry.
extern int32_t title_page;               // 1 main, 2 sign-in list, 3 volume sliders
extern int32_t exit_started;             // 1 once Start, Continue or Exit was pressed
extern float exit_fade;                  // the exit fade, 0..1
extern int32_t title_done;               // 1 ends the loop after the current frame
extern float logo_page_alpha;            // the logo's page factor, eased
extern float logo_page_alpha_target;     // 1 on the main page, 0 on the others
extern float earth_rotation;             // degrees
extern float galaxy_rotation;            // degrees
extern float galaxy_pulse;               // degrees

constexpr const char* TITLE_VERSION_TEXT = "Version 1.31";
constexpr int TITLE_LIST_TOP = 165;      // the profile list's first row

// The title screen's frame loop, until Start, Continue or Exit has faded out, or the quit
// request (quit_whole_app 1). backFromGame 1 skips the intro captions. Returns 0.
int Title_Screen_Main(int backFromGame);
// The shared effects of an entry: one slow rainbow from the top edge, the clouds restarted
// with cloud set 1. Returns 0.
int Init_Title_Screen();
// The high-score caption at (59, 10) whatever x and y are, and score_high_score with its
// first digit 24 px right of x on y + 19. Returns 0.
int High_Score_Draw_Title(float x, float y);
// Five copies of the arena back layer under each other from (x, y), at half alpha x alpha.
// Nothing calls it. Returns 0.
int DrawArenaBackLayerTiles(int32_t x, int32_t y, float alpha);

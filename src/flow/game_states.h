// The game states of one level, seen from the level: the level goal reached (state 5) and
// its hold, the level cleared with the results tally (3), the next level and the same
// level again (back to 2), and what every level start takes from the per-level tables:
// the background theme with the frame colour, and the level caption. The game loop owns
// the frame and the two mouse-click decisions; these operations set the state, start the
// effects and count the holds. Every operation returns 0.
#pragma once
#include <cstdint>

constexpr int LEVEL_CLEAR_HOLD_FRAMES = 260;   // state-5 frames held before the results
constexpr int RESULTS_CLICK_AFTER = 100;       // results frames before a click counts
constexpr int LEVEL_CAPTION_DELAY = 140;       // frames from a level start to its caption
constexpr int LEVEL_CLEARED_CAPTIONS = 3;      // "cleared" captions at the level's end
constexpr int GAME_FIRST_LEVEL = 1;
constexpr int GAME_LAST_LEVEL = 55;
constexpr int LEVELS_PER_DIMENSION = 5;

extern int32_t Frame_Counter_Level_Clear_Text;    // state-5 frames so far
extern int32_t Frame_Counter_Level_Clear_Screen;  // results frames so far; kept in state 7
extern int32_t Effects_Next_Rainbow_Counter;      // results frames to the next rainbow
extern int32_t spawn_level_counter;               // frames to the level caption, 0 idle
extern int32_t spawn_level_number;                // the level the caption shows
extern int32_t Game_Background_Theme;             // 1..5, or 55 on the last level

// The level goal, from the rules in the frame the meter fills: state 5, its frame count
// 0, the special-block awards, the product-name caption (kind 6) at (196, 188) after 80
// frames, rainbow 11 at (204, 188), sound 30, two star bursts and a figure at the meter,
// the music cross-fade to the cleared track, and the row sweep 10 frames later.
int Game_Mode_Start_Level_Clear_Text();
// One state-5 frame: the count + 1; above 260 with every award done, the level clears.
int Update_Game_Mode_Keep_Level_Clear_On_The_Screen();
// The level cleared: the board fades out, three "cleared" captions, voice 1 in 30 frames,
// state 3 with its frame count 0, and the results tally starts.
int Game_Mode_Start_Level_Clear();
// n "cleared" captions (kind 4) at (400, 272), 35 frames apart.
int Text_Effect_Level_Cleared(int n);
// One state-3 frame: the count + 1, the random rainbow countdown, the results tally.
int Update_Game_Mode_Level_Clear_Effects();
// The next level: the tally's bonus joins the run's score, the level + 1, clicks flushed,
// the level start, the music cross-fade back to the in-game track, state 2.
int Game_Init_Next_Level();
// The same level again: the run's score and the shown score 0, clicks flushed, the level
// start, state 2; the music is not touched.
int Game_Init_Same_Level_After_Fail();
// The level's theme and frame colour from the start-up's table (theme 55 on level 55),
// and the cloud set of the theme. A level outside 1..55 reads no table: theme 1, frame 1.
int Set_Background_Theme(int level);
// The level caption in 140 frames, for level.
int Spawn_Text_Level(int level);
// One frame of the caption countdown: at 0 the level caption (kind 8) at (400, 260) and
// the level number floating at (400, 295).
int Update_Spawn_Text_Level();
// Game_Level in the score digits from (x, y).
int Draw_Level_Number(int x, int y);
// States no flow of the game reaches: 1, 2, and 4 with the "failed" caption.
int Game_Mode_Start_Init_Screen();
int Game_Mode_Game_Running_Normally();
int Game_Mode_Game_Over();

// The planet map after every fifth level: the dimension's five levels as turning planets
// on an elliptical ring about the centre, each fading in after its own delay with its
// level number and the current profile's score for it, over a faint smaller ring.
#pragma once
#include <cstdint>

constexpr int MAP_TABLE_SIZE = 8;       // entries of each planet table; 0..4 are used
constexpr int MAP_PLANETS = 5;
constexpr int32_t MAP_FIRST_DELAY = 60; // frames before planet 0 fades in
constexpr int32_t MAP_DELAY_STEP = 35;  // and between neighbouring planets

extern float g_map_font_fade_targ[MAP_TABLE_SIZE];
extern float g_map_font_fade_cur[MAP_TABLE_SIZE];   // planet alpha, halo and text factor
extern int32_t g_map_delay_counter[MAP_TABLE_SIZE]; // frames before each fade starts
extern double g_map_score[MAP_TABLE_SIZE];
extern int32_t g_map_first_planet_number;           // level of planet 0; 1 at start
extern float g_map_rot_timer;                       // turning angle; never reset

// Start-up block: the four planet tables, every entry 0. Returns 0.
int create_planet_map_tables();

// Planets 0..4: target 1, fade 0, delay 60 + 35 i. Returns 0.
int Map_Init_Planets();
// The five planets' scores. Returns 0.
int Map_Init_Planets_Score(double s0, double s1, double s2, double s3, double s4);
// The profile's scores of levels firstLevel .. firstLevel + 4 as the planets' scores (a
// level outside 1..55 or a profile outside the table gives 0), and firstLevel as the
// number of planet 0. Returns 0.
int Map_Init_Planets_Score_Current_Dimension(int32_t profile, int32_t firstLevel);
// One frame: the turn, the delays and the fades. Returns 0.
int Map_Update_Anims();
// The back ring (scale 0.4, alpha 0.4, planets only), then the front ring. Returns 0.
int Map_Draw_Planet_Map(float x, float y);
// One ring of five planets about (x, y). Returns 0.
int Map_Draw_One_Dimension_Of_Planets(float x, float y, float ringScale, float alpha,
                                      int32_t firstNumber, int32_t showTexts,
                                      int32_t alphaFromFade);
// One planet with, when showTexts is 1, its additive halo and its texts. Returns 0.
int Map_Draw_One_Planet(float alpha, float size, float x, float y, int32_t number,
                        int32_t showTexts, float fade, double score);
// The level number above right of (x, y) and the score at (x, y). Returns 0.
int Map_Draw_Score(float x, float y, int64_t score, float scale, int32_t number, float fade);
// 1 when level is a multiple of levelsPerDimension; 0 otherwise, and 0 for a divisor of
// 0 or less.
int32_t Is_This_Last_Level_Of_Dimension(int32_t level, int32_t levelsPerDimension);

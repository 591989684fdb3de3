// Floating numbers over the board (up to ten, each rising, growing and fading for five
// seconds) and the number beside the cursor, both drawn in the score digits; with the two
// drawers they share: a score text with thousands gaps, and plain digits.
#pragma once
#include <cstdint>

constexpr int MAX_FLYING_COUNTERS = 10;  // floating-number slots

extern float effect_text_list_x[MAX_FLYING_COUNTERS];       // anchor x, fixed for the slot's life
extern float effect_text_list_y[MAX_FLYING_COUNTERS];       // anchor y, rising
extern int32_t effect_text_list_number[MAX_FLYING_COUNTERS];
extern int32_t effect_text_list_active[MAX_FLYING_COUNTERS];  // 1 while the slot shows a number
extern float effect_text_list_alpha[MAX_FLYING_COUNTERS];     // 0.75 at the start, falling
extern float effect_text_list_scale[MAX_FLYING_COUNTERS];     // 1 at the start, growing
extern int32_t effect_text_list_type[MAX_FLYING_COUNTERS];    // 2 rising, 3 drifting

extern int32_t cursor_counter_value;  // the number beside the cursor
extern int32_t cursor_counter_fade;   // 0 fading in or shown, 1 fading out or hidden
extern float cursor_counter_alpha;    // 0..1

// Start-up step: the seven floating-number tables, every entry 0. Returns 0.
int create_floating_number_tables();
// Every floating-number slot free. Returns 0.
int Counter_Effect_Init();
// A floating number in the lowest free slot: number at anchor (x, y), type 2 (rising) or
// 3 (drifting), alpha 0.75, scale 1. No free slot: dropped. Returns 0.
int Counter_Effect_Spawn_Number(int number, float x, float y, int type);
// One frame of every floating number: fade (the slot is freed once its alpha would fall
// below 0, on its 301st frame), growth, rise, then drawn at (x + 5, y + 25). Returns 0.
int Counter_Effect_Area_Size_Draw();

// value as score text ("," gaps) centred about x, 24 x scale per digit, 17 x scale per
// gap, each digit rocking with the score phase; additive. Only '0'..'9' are drawn; any
// other character keeps its place and draws nothing. Returns 0.
int Draw_Font_Score(float x, float y, int64_t value, float scale, float alpha);
// value as plain digits, the first centred on (x, y), 24 x xscale apart; additive. Only
// '0'..'9' are drawn (a '-' keeps its place). Returns 0.
int Font_Draw_Number(float x, float y, float rotation, float xscale, float yscale, int64_t value,
                     float alpha);

// Value 0, hidden, alpha 0. Returns 0.
int Cursor_Counter_Init();
// Shows value, fading in from alpha 0 (also when already shown). Returns 0.
int Cursor_Counter_Set_Value(int value);
// Starts the fade-out. Returns 0.
int Cursor_Counter_Hide();
// One frame of the fade; the number drawn at (x, y) while its alpha is above 0. Returns 0.
int Cursor_Counter_Update(float x, float y);

// The per-level table of the game screen's looks: for level L (1..55) element 2(L-1) is
// the background theme (1..5) and element 2(L-1)+1 the arena frame colour (1..7);
// elements 110..118 are spares, each 1. Filled once at start-up, never written after.
#pragma once
#include <cstdint>

constexpr int BG_FRAME_TABLE_SIZE = 119;  // 55 pairs and 9 spares

extern int32_t bg_frame_table[BG_FRAME_TABLE_SIZE];

// The start-up block: fills the table.
void create_background_theme_table();

// The level's pair, read only from inside the table: a level whose pair does not lie
// wholly inside it (below 1, or 60 and above) gets theme 1 and frame colour 1.
void background_theme_for_level(int level, int32_t& theme, int32_t& frame_colour);

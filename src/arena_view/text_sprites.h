// Text sprites: the pictures of words that appear over the board.
#pragma once

// Starts text picture kind centred at (x, y) in the first free of the 30 slots, after
// delay frames, for frames frames, its scale growing scaleSpeed a frame; with no free slot
// nothing happens. Kinds: 1 excellent, 2 bonus, 5 failed, 7 area. Returns 0.
int Texts_Put_Text_On_Screen(int kind, int x, int y, int frames, float scaleSpeed, int delay);
// Starts the whole-area text effect. Returns 0.
int Launch_WholeAreaText();

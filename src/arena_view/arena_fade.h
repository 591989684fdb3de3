// The arena's fade and wobble, read by everything drawn relative to the board.
#pragma once

extern float Arena_Wobble_OfsX;  // the board's wobble offset this frame, px
extern float Arena_Wobble_OfsY;
extern float Arena_Alpha;        // the board's fade, 0..1

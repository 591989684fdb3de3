// The arena's fade and wobble: one opacity and one circling screen offset that the game
// loop applies to the board and what is drawn with it. A level start fades the board in
// while it spirals in from a 100 px circle; the results tally fades it out while the
// circle widens to 80 px and keeps turning until the next level start.
#pragma once
#include <cstdint>

extern int32_t Arena_Fade_Active;             // 0 none, 1 fading in, 2 fading out
extern float Arena_Alpha;                     // the board's opacity, 0..1
extern float Arena_Wobble_Radius;             // radius of the circling offset, px
extern float Arena_Wobble_Radius_Direction;   // 0 still, 1 shrinking, 2 growing
extern float Arena_Wobble_SinX;               // angle of the x offset, degrees; never reset
extern float Arena_Wobble_SinY;               // angle of the y offset, degrees; never reset
extern float Arena_Wobble_OfsX;               // the board's offset this frame, px
extern float Arena_Wobble_OfsY;

// Mode 1: alpha 0 fading in, radius 100 shrinking. Mode 2: fading out from the alpha as
// it is, radius 0 growing. Any other mode: nothing. Angles and offsets stay. Returns 0.
int Arena_Fade_Wobble_Start(int mode);
// One frame of the fade and, while the wobble moves, of the offsets, angles and radius.
// Returns 0.
int Update_Arena_Fade_Wobble();

// The hand cursor that stands in for the system pointer on the title and game screens: it
// follows the mouse with easing and presses in over its 16 cells while the left button is
// held. And the reset of the mouse state that every screen change uses.
#pragma once
#include <cstdint>

constexpr int HAND_LAST_CELL = 15;        // cells 0..15 of mousehandImage
constexpr float HAND_OFFSET_X = 23.0f;    // hand centre from the eased point: the
constexpr float HAND_OFFSET_Y = 19.0f;    // fingertip of cell 0 lands on that point

extern float Mouse_X, Mouse_Y;            // the mouse position of the last draw call
extern float Mouse_X_Draw, Mouse_Y_Draw;  // the eased position the hand is drawn at
extern int32_t mouseCursorFrame;          // the hand's cell, 0..15
extern int32_t mouseCursorFrameDirection; // 1 pressing in, 0 coming back

// The hand's cells run forward (pressed) or back (released) from the next draw on.
// Each returns 0.
int MouseCursor_PressedDown();
int MouseCursor_Released();
// Eases the drawn position toward (x, y) (half a gap above 2 px, else 0.1 px a frame, never
// past it), steps the cell, draws the hand with its centre 23 px right of and 19 px below
// the eased point, and with showCounter 1 the painting counter there too. Returns 0.
int MouseCursor_Draw(int x, int y, int showCounter);
// The arena rules' remembered button states to 0, then pending clicks and held buttons
// flushed. Returns 0.
int Reset_Mouse_Buttons();
// Not called by the game: "mouse x,y " and the mouse x at (x, y), the mouse y at (x + 140,
// y), in the debug font. Returns 0.
int Debug_Draw_MouseXY(int x, int y);

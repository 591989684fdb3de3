// The move rules, once per frame while playing: the mouse cell of the previous frame
// moves the paint cursor; a press over a group of two or more starts a stroke; each frame
// may extend the stroke by one orthogonal step onto an unpainted block of its colour or
// take its last step back (back onto the first block ends it); a release with the whole
// group painted explodes it (records, rectangle bonus, score n x combo x 1000 + R x 10000,
// task and combo, meter, effects), a release with part of it painted fails, and every
// release over a group ends with Call_After_Explosion: the fall and refill.
#pragma once
#include <cstdint>

constexpr int FALL_WAIT_EXPLOSION = 60;  // fall hold after an explosion
constexpr int FALL_WAIT_FAILED = 0;      // after a stroke that missed blocks
constexpr int FALL_WAIT_NOTHING = 50;    // after a release with nothing painted

extern int32_t arenaCursorX, arenaCursorY;        // the paint cursor cell
extern int32_t oldarenaCursorX, oldarenaCursorY;  // the cursor when this frame began
extern int32_t mouseButtonDown;                   // the left button as read this frame
extern int32_t mouseButtonDownOld;                // as read the frame before
extern int32_t mouse_Control_On;                  // 1: the mouse drives the cursor
extern int32_t arenaPaintModeOn;                  // 1 while a stroke is painted
extern int32_t arenaPaintColor;                   // colour of the stroke's group
extern int32_t arenaPaintAreaSize;                // size of that group at the press
extern int32_t g_blocksExplodedCount;             // n of the last explosion

// One frame of the rules. Returns 0.
int Update_Core_Arena_Logic();
// The closing step of a release: glow out, fall with the wait, refill, painted marks and
// explode colours cleared. Returns 0.
int Call_After_Explosion(int wait);

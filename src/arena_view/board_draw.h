// Drawing the board: every block from the current strips, bottom row first, pushed and
// scaled by the running shockwave, a faint highlight on every painted cell; then one frame
// of all the board's animation (block cells, shockwave counters and ramp, special-strip
// pacing). So the board only animates in frames in which it is drawn.
#pragma once
#include <cstdint>

#include "platform/video/image.h"

extern int32_t Special_Blocks_Framerate;  // special-strip pacing: 0 at start, then 2, 1, 2, 1, ...
extern ImageHandle blockSelectImage;      // highlight of a painted cell, 48 x 48

// Start-up step: "gfx/blockselect.png" with the default flags. Returns 0.
int load_block_select_image();

// Draws the board with its top-left corner at (x, y) and the blocks at opacity alpha,
// then advances its animation by one frame. Leaves the drawing state as the last cell
// set it. Returns 0.
int DrawArena(float x, float y, float alpha);

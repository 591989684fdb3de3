// The frame pictures around the board: seven colours of one housing shape, and the
// current one that the game loop draws. Until the first level start the current picture
// is a load of its own of frame 1, released when a level first picks its frame.
#pragma once

#include "platform/video/image.h"

extern ImageHandle arenaFramesImage;  // the current frame picture
extern ImageHandle arenaFramesImage1, arenaFramesImage2, arenaFramesImage3, arenaFramesImage4,
    arenaFramesImage5, arenaFramesImage6, arenaFramesImage7;

// Start-up step: the current frame's own load of "gfx/arena_frame_1.png", then frames
// 1..7, each filtered. Returns 0.
int load_arena_frame_images();
// Clamps colour to 1..7 and points arenaFramesImage at that frame picture; the first call
// releases the start-up copy. Returns 0.
int Set_Arena_Frame_Color(int colour);

// The glow dot with which the curve along the painted path is drawn, loaded once at
// start-up (default flags, centre-handled: 16 x 16 with its handle at (8, 8)) and kept
// until the program ends. Empty when the file is missing.
#pragma once
#include "platform/video/image.h"

extern ImageHandle dot1Image;  // one dot of the path curve, drawn additively

// The start-up block right after the second splash fades in: automatic centre handles on,
// then "gfx/trailparticle.png".
void load_trail_dot_image();

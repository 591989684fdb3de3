// Rainbow sprites: presets started at a point, and their images.
#pragma once

#include "platform/image.h"

extern ImageHandle rainbow1281Image;  // "gfxrainbow/rainbow128.png"; also the combo glow

// Starts the rainbow sprites of a preset at (x, y); a number without a preset starts
// nothing. Returns 0.
int Rainbow_Start_Preset(int preset, int x, int y);

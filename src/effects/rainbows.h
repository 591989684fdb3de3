// Rainbow sprites: presets started at a point, and their images.
#pragma once

#include "platform/image.h"

extern ImageHandle rainbow1281Image;  // "gfxrainbow/rainbow128.png"; also the combo glow
extern ImageHandle rainbow1282Image;  // red
extern ImageHandle rainbow1283Image;  // green
extern ImageHandle rainbow1284Image;  // blue

// Start-up step: the four rainbow colour images, filtered. Returns 0.
int load_rainbow_colour_images();
// Starts the rainbow sprites of a preset at (x, y); a number without a preset starts
// nothing. Returns 0.
int Rainbow_Start_Preset(int preset, int x, int y);
// Starts one rainbow sprite of image number image at (x, y). Returns 0.
int Rainbows_Start_XY(int image, int delay, int life, int x, int y, float maxAlpha, float spin,
                      float scale, float scaleAdd, float maxScale);
// Advance and draw every rainbow sprite; finished ones remove themselves. Each returns 0.
int Rainbows_Update();
int Rainbows_Draw();

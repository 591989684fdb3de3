// The four star sprites of the spark particles, loaded once at start-up (default flags,
// centre-handled) and kept until the program ends. Empty when a file is missing.
#pragma once
#include "platform/video/image.h"

extern ImageHandle particle_star_1_Image;  // sparks of type 1 and of any type outside 1..4
extern ImageHandle particle_star_2_Image;
extern ImageHandle particle_star_3_Image;
extern ImageHandle particle_star_4_Image;

// The start-up block: automatic centre handles on, then the four stars in order.
void load_star_images();

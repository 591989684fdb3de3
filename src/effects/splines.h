// The dotted curve along the painted path.
#pragma once

// Draws the curve through the cells of the trail. Returns 0.
int Draw_Splines();

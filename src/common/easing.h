// Easing shared by every animation.
#pragma once

// a + (b - a) x t, in 32-bit floats.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Trigonometry in degrees, as the game's angles are.
#pragma once
#include <cmath>

inline double sin_deg(double deg) { return std::sin(deg * (M_PI / 180.0)); }
inline double cos_deg(double deg) { return std::cos(deg * (M_PI / 180.0)); }

// Screen modes of a display and the choice of the one that best serves a wanted mode.
#pragma once
#include <vector>

struct ScreenMode {
    int width = 0, height = 0;  // pixels
    int bits = 0;               // colour bits per pixel (24 for 8 bits a channel)
    int refresh_hz = 0;         // 0 when the display does not say
};

bool operator==(const ScreenMode& a, const ScreenMode& b);

// The index in modes of the mode that best matches wanted, or -1 when modes is empty.
// An exact match wins. Otherwise, in this order: a mode at least as wide and as high as
// wanted (the picture fits without shrinking) before a smaller one; then the nearest size
// (the least sum of the width and height differences); then the nearest colour depth;
// then the nearest refresh rate, a mode that gives none counting after every one that
// does; the first of equals in the list.
int choose_screen_mode(const std::vector<ScreenMode>& modes, const ScreenMode& wanted);

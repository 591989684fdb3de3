/*
 * Fits a drawing space into a screen with its proportions kept, then maps points either way
 * through the resulting box, which must have been made for the same space size.
 */
#include "platform/video/letterbox.h"

#include <algorithm>
#include <cmath>

Letterbox letterbox_for(int screen_w, int screen_h, int space_w, int space_h) {
    Letterbox box;
    // With no usable size the box is the space itself, unscaled and at the origin.
    if (screen_w <= 0 || screen_h <= 0 || space_w <= 0 || space_h <= 0) {
        box.w = std::max(space_w, 0);
        box.h = std::max(space_h, 0);
        return box;
    }
    // For 800 x 600 on 1920 x 1080 the factors are 2.4 and 1.8; 1.8 gives a 1440 x 1080 box at x =
    // 240.
    double scale = std::min(double(screen_w) / space_w, double(screen_h) / space_h);
    box.w = std::min(screen_w, static_cast<int>(std::lround(space_w * scale)));
    box.h = std::min(screen_h, static_cast<int>(std::lround(space_h * scale)));
    box.x = (screen_w - box.w) / 2;
    box.y = (screen_h - box.h) / 2;
    return box;
}

void screen_to_space(const Letterbox& box, int space_w, int space_h, int sx, int sy, int& x,
                     int& y) {
    if (box.w <= 0 || box.h <= 0) {
        x = y = 0;
        return;
    }
    // The half aims at the pixel's centre; points on the bars are clamped to the nearest edge
    // below.
    double fx = (sx - box.x + 0.5) * space_w / box.w;
    double fy = (sy - box.y + 0.5) * space_h / box.h;
    x = std::clamp(static_cast<int>(std::floor(fx)), 0, space_w - 1);
    y = std::clamp(static_cast<int>(std::floor(fy)), 0, space_h - 1);
}

void space_to_screen(const Letterbox& box, int space_w, int space_h, int x, int y, int& sx,
                     int& sy) {
    if (space_w <= 0 || space_h <= 0) {
        sx = sy = 0;
        return;
    }
    sx = box.x + static_cast<int>(std::floor((x + 0.5) * box.w / space_w));
    sy = box.y + static_cast<int>(std::floor((y + 0.5) * box.h / space_h));
}

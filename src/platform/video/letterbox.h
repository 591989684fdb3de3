// Where the 800 x 600 drawing space lies on a screen of another size: scaled by the
// largest factor that fits, centred, with black bars on the two other sides.
#pragma once

struct Letterbox {
    int x = 0, y = 0;          // top-left corner of the drawing space on the screen
    int w = 800, h = 600;      // its size on the screen in pixels
};

// The letterbox of a space_w x space_h drawing space on a screen_w x screen_h screen.
Letterbox letterbox_for(int screen_w, int screen_h, int space_w, int space_h);

// Maps a screen point into the drawing space (whole pixels, clamped to it).
void screen_to_space(const Letterbox& box, int space_w, int space_h, int sx, int sy,
                     int& x, int& y);

// Maps a drawing-space point to the screen.
void space_to_screen(const Letterbox& box, int space_w, int space_h, int x, int y, int& sx,
                     int& sy);

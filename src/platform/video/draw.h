// The 2D drawing layer: one drawing state (colour, alpha, blend, rotation, scale) and
// draw calls in the fixed 800 x 600 drawing space. The calls go to the installed backend:
// OpenGL for the game, a recorder for tests.
#pragma once
#include <string>

#include "platform/video/image.h"

enum class Blend { solid, masked, alpha, additive };

struct DrawState {
    int red = 255, green = 255, blue = 255;   // drawing colour
    float alpha = 1.0f;                       // 0..1, clamped when set
    Blend blend = Blend::masked;
    float rotation = 0.0f;                    // degrees, positive turns clockwise
    float scale_x = 1.0f, scale_y = 1.0f;
    int clear_red = 0, clear_green = 0, clear_blue = 0;
    int viewport_x = 0, viewport_y = 0, viewport_w = 800, viewport_h = 600;
};

// Back to the defaults above (done at every display open).
void reset_draw_state();
const DrawState& draw_state();

void set_color(int r, int g, int b);
void set_alpha(float a);
void set_blend(Blend b);
void set_rotation(float degrees);
void set_scale(float sx, float sy);
void set_clear_color(int r, int g, int b);
void set_viewport(int x, int y, int w, int h);

// Fills the frame with the clear colour.
void clear_frame();
// Draws cell `cell` of img with its handle at (x, y), rotated and scaled about the handle.
// A null handle or a cell outside the strip draws nothing.
void draw_image(ImageHandle img, float x, float y, int cell = 0);
// A filled rectangle in the drawing colour, top-left at (x, y).
void draw_rect(float x, float y, float w, float h);
// Text in the built-in 8 x 16 font, top-left at (x, y).
void draw_debug_text(const std::string& text, float x, float y);

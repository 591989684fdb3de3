/*
 * Keeps one drawing state that the setters change and passes it along with each draw call to the
 * installed backend, so a setting holds until it is set again or reset; with no backend installed,
 * the draw calls do nothing.
 */
#include "platform/video/draw.h"

#include <algorithm>

#include "platform/video/backend.h"

namespace {
DrawState g_state;  // the one drawing state
}

void reset_draw_state() { g_state = DrawState{}; }
const DrawState& draw_state() { return g_state; }

void set_color(int r, int g, int b) {
    g_state.red = std::clamp(r, 0, 255);
    g_state.green = std::clamp(g, 0, 255);
    g_state.blue = std::clamp(b, 0, 255);
}
void set_alpha(float a) { g_state.alpha = std::clamp(a, 0.0f, 1.0f); }
void set_blend(Blend b) { g_state.blend = b; }
void set_rotation(float degrees) { g_state.rotation = degrees; }
// Not clamped: in the OpenGL backend a negative factor mirrors the image about its handle.
void set_scale(float sx, float sy) {
    g_state.scale_x = sx;
    g_state.scale_y = sy;
}
void set_clear_color(int r, int g, int b) {
    g_state.clear_red = std::clamp(r, 0, 255);
    g_state.clear_green = std::clamp(g, 0, 255);
    g_state.clear_blue = std::clamp(b, 0, 255);
}
// The OpenGL backend only clips to this rectangle; coordinates still count from the drawing
// space's top left.
void set_viewport(int x, int y, int w, int h) {
    g_state.viewport_x = x;
    g_state.viewport_y = y;
    g_state.viewport_w = w;
    g_state.viewport_h = h;
}

// The viewport clips this too in the OpenGL backend.
void clear_frame() {
    if (DisplayBackend* b = display_backend()) b->clear(g_state);
}

void draw_image(ImageHandle img, float x, float y, int cell) {
    if (!img || cell < 0 || cell >= img->cells) return;
    if (DisplayBackend* b = display_backend()) b->draw_image(*img, cell, x, y, g_state);
}

// The OpenGL backend ignores rotation and scale here.
void draw_rect(float x, float y, float w, float h) {
    if (DisplayBackend* b = display_backend()) b->draw_rect(x, y, w, h, g_state);
}

void draw_debug_text(const std::string& text, float x, float y) {
    if (DisplayBackend* b = display_backend()) b->draw_text(text, x, y, g_state);
}

// The interface a display/drawing backend implements. display.cpp and draw.cpp call it;
// nothing in the game does. Two backends: OpenGL over SDL2 (gl_backend.cpp) and the
// recorder for tests (recorder.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/draw.h"

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    // Opens a window with a width x height client area (depth 0), or full screen on the
    // main display (any other depth) in its mode that best matches width x height, depth
    // and refresh_hz; the drawing space is width x height either way. False when no
    // surface can be made.
    virtual bool open(int width, int height, int depth, int refresh_hz,
                      const std::string& title) = 0;
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual void clear(const DrawState& s) = 0;
    virtual void draw_image(Image& img, int cell, float x, float y, const DrawState& s) = 0;
    virtual void draw_rect(float x, float y, float w, float h, const DrawState& s) = 0;
    virtual void draw_text(const std::string& text, float x, float y, const DrawState& s) = 0;
    // A picture was just loaded (or made): the backend may make its texture now.
    virtual void prepare_image(Image& img) {}
    // Draws the frame into the screen's back buffer ahead of its show, so the drawing work
    // runs while the frame waits for its time; show_frame does it when this was not called.
    virtual void finish_frame() {}
    // Shows the finished frame (the persistent off-screen target, scaled and letterboxed).
    virtual void show_frame(bool wait_for_retrace) = 0;
    // Feeds pending window events into the polled input.
    virtual void pump_events() = 0;
    // Probes whether swaps in step with the retrace keep 60 Hz (full screen only).
    virtual bool probe_retrace_pacing() { return false; }
    virtual void set_pointer_visible(bool visible) {}
    // Puts the pointer at a point of the drawing space.
    virtual void move_pointer(int x, int y) {}
    // Why the last open failed (empty when it did not).
    virtual std::string last_error() const { return {}; }
    // Reads the off-screen target back as RGBA rows, top row first; false when the
    // backend keeps no pixels.
    virtual bool read_pixels(std::vector<uint8_t>& rgba, int& width, int& height) {
        return false;
    }
};

// The OpenGL backend over SDL2 (gl_backend.cpp).
DisplayBackend* make_gl_backend();

// True where its first open may fork a helper process: SDL's video start looks for the
// session bus and, where no address of one is set, forks a launcher to find it. The open
// that starts the video releases the workers held for it (workers.h) as soon as that start
// has returned, whether the video came up or not.
bool gl_video_start_may_fork();

// Installs a backend (the display layer owns it from then on). The first display open
// installs the OpenGL backend when none is installed.
void install_display_backend(DisplayBackend* backend);
DisplayBackend* display_backend();

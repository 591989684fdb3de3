#include "platform/video/display.h"

#include <cstdlib>
#include <memory>

#include "platform/video/backend.h"
#include "platform/system/clock.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "platform/loading/workers.h"

namespace {
constexpr int FRAME_RATE = 60;          // frames a second

std::unique_ptr<DisplayBackend> g_backend;  // the installed backend
std::string g_title;                        // window title
bool g_fullscreen = false;                  // mode of the open display
int g_generation = 0;                       // display opens so far
bool g_retrace_pacing = false;              // full screen swaps in step with the retrace
int64_t g_next_frame_ms = 0;                // when the next frame is due
int g_pacing_remainder = 0;                 // the 40 ms of 1000 - 16 x 60, spread out
int64_t g_frames = 0;                       // frames presented
int64_t g_last_due_ms = 0;                  // when the last presented frame was due
std::function<void()> g_hook;               // test hook, called after each present
std::string g_error;                        // why the last open failed
bool g_close_at_exit = false;               // close_display is set to run at exit
}  // namespace

void install_display_backend(DisplayBackend* backend) {
    if (g_backend && g_backend->is_open()) g_backend->close();
    g_backend.reset(backend);
}
DisplayBackend* display_backend() { return g_backend.get(); }

void set_app_title(const std::string& title) { g_title = title; }
const std::string& app_title() { return g_title; }

bool open_display(int width, int height, int depth, int refresh_hz, int /*flags*/) {
    if (!g_backend) install_display_backend(make_gl_backend());
    if (!g_close_at_exit) {
        // However the program ends, the display closes (a switched screen gets its
        // desktop mode back).
        std::atexit(close_display);
        g_close_at_exit = true;
    }
    if (g_backend->is_open()) g_backend->close();
    bool fullscreen = depth != 0;
    bool ok = g_backend->open(width, height, depth, refresh_hz, g_title);
    if (!ok && fullscreen) {
        // No full screen to be had: the window will do.
        fullscreen = false;
        ok = g_backend->open(width, height, 0, refresh_hz, g_title);
    }
    release_workers(WorkerHold::video_start);  // held for the backend's start, whichever way it went
    g_error = ok ? std::string() : g_backend->last_error();
    ++g_generation;
    g_fullscreen = ok && fullscreen;
    g_retrace_pacing = false;
    reset_draw_state();
    input_reset();
    if (!ok) return false;
    g_retrace_pacing = fullscreen && g_backend->probe_retrace_pacing();
    if (fullscreen) {
        g_backend->move_pointer(width / 2, height / 2);
        input_mouse_move(width / 2, height / 2);
    }
    g_next_frame_ms = clock_now_ms();
    g_pacing_remainder = 0;
    return true;
}

const std::string& display_last_error() { return g_error; }

bool read_frame_pixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    width = height = 0;
    rgba.clear();
    return g_backend && g_backend->is_open() && g_backend->read_pixels(rgba, width, height);
}

void close_display() {
    if (g_backend && g_backend->is_open()) g_backend->close();
}

bool display_is_open() { return g_backend && g_backend->is_open(); }
bool display_is_fullscreen() { return display_is_open() && g_fullscreen; }
int display_generation() { return g_generation; }

void present_frame() {
    if (g_backend && g_backend->is_open()) {
        // The frame is drawn before its wait and shown after it: the drawing's cost hides in
        // the wait, and only the swap comes at the frame's time.
        g_backend->finish_frame();
        if (g_retrace_pacing) {
            g_last_due_ms = clock_now_ms();
            g_backend->show_frame(true);
        } else {
            // Frames of 16, 17, 17 ms: 60 of them take exactly 1000 ms.
            g_next_frame_ms += 1000 / FRAME_RATE;
            g_pacing_remainder += 1000 - (1000 / FRAME_RATE) * FRAME_RATE;
            if (g_pacing_remainder >= FRAME_RATE) {
                g_pacing_remainder -= FRAME_RATE;
                g_next_frame_ms += 1;
            }
            g_last_due_ms = g_next_frame_ms;
            int64_t now = clock_now_ms();
            if (now >= g_next_frame_ms) {
                g_next_frame_ms = now;  // late: show at once, do not make it up later
            } else {
                clock_wait_until(g_next_frame_ms);
            }
            g_backend->show_frame(false);
        }
        g_backend->pump_events();
    }
    ++g_frames;
    if (g_hook) g_hook();
}

int64_t presented_frame_count() { return g_frames; }
int64_t last_frame_due_ms() { return g_last_due_ms; }
void set_frame_hook(std::function<void()> hook) { g_hook = std::move(hook); }

void hide_system_pointer() {
    if (g_backend) g_backend->set_pointer_visible(false);
}

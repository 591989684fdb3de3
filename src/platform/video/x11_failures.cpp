#include "platform/video/x11_failures.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {
constexpr int ERROR_TEXT_SIZE = 256;    // room for Xlib's text of an error
constexpr int LOST_CONNECTION_STATUS = 0;  // the platform ending the game is a normal end

Display* g_display = nullptr;              // the game's connection
XErrorHandler g_next_error = nullptr;      // the handlers for the process's other connections
XIOErrorHandler g_next_io_error = nullptr;
std::atomic<bool> g_failed{false};         // an error came on the game's connection (any thread)
std::atomic<bool> g_holding{false};        // the error's line waits for x11_release_error_line
char g_line[ERROR_TEXT_SIZE + 64] = {};    // the first error's line

void write_line() {
    std::fputs(g_line, stderr);
    std::fflush(stderr);
}

int end_on_error(Display* dpy, XErrorEvent* e) {
    if (!g_display) return 0;  // SDL's own probing while the window is made: SDL copes
    if (dpy != g_display) return g_next_error ? g_next_error(dpy, e) : 0;
    if (!g_failed) {
        char text[ERROR_TEXT_SIZE] = {};
        XGetErrorText(dpy, e->error_code, text, sizeof text);
        std::snprintf(g_line, sizeof g_line, "X error: %s (request %d.%d): the game ends\n", text,
                      e->request_code, e->minor_code);
        g_failed = true;
        if (!g_holding) write_line();
    }
    return 0;  // the request fails; the game goes on to the end of its frame
}

// Called from inside whichever call found the connection gone, on any thread, and Xlib
// ends the process should it return. Nothing is left to do that can still be done: every
// save is written whole before the game's thread next calls the window system, the
// display can no longer be closed, and the exit's clean-up (the libraries' own among it)
// would run under the feet of the threads still at work. So the output is flushed and the
// process ends here, as a quit would end it: status 0.
int end_on_lost_connection(Display* dpy) {
    if (dpy != g_display && g_next_io_error) return g_next_io_error(dpy);
    std::fprintf(stderr, "The connection to the X server is lost: the game ends\n");
    std::fflush(nullptr);
    ::_exit(LOST_CONNECTION_STATUS);
}
}  // namespace

void x11_catch_errors_before_the_window() {
    XErrorHandler before = XSetErrorHandler(end_on_error);
    if (before != end_on_error) g_next_error = before;
}

void x11_watch_failures(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    // Put in place again at every window: the video layer may have set its own meanwhile.
    XErrorHandler before = XSetErrorHandler(end_on_error);
    if (before != end_on_error) g_next_error = before;
    XIOErrorHandler io_before = XSetIOErrorHandler(end_on_lost_connection);
    if (io_before != end_on_lost_connection) g_next_io_error = io_before;
}

bool x11_failed() { return g_failed; }

void x11_hold_error_line() { g_holding = true; }

void x11_release_error_line(bool write) {
    if (g_display) XSync(g_display, False);  // the errors of the requests made meanwhile come in
    if (g_holding.exchange(false) && write && g_failed) write_line();
}

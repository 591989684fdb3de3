#include "platform/video/x11_failures.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <cstdio>

#include "platform/system/system.h"

namespace {
constexpr int ERROR_TEXT_SIZE = 256;  // room for Xlib's text of an error
constexpr int WINDOW_GONE_STATUS = 0;  // the platform ending the game is a normal end

Display* g_display = nullptr;            // the game's connection
Window g_window = 0;                     // the game's window on it
XErrorHandler g_next_error = nullptr;    // the handlers for the process's other connections
XIOErrorHandler g_next_io_error = nullptr;
std::atomic<bool> g_opening{false};      // an open is under way: its errors are its own
std::atomic<bool> g_failed{false};       // an error came during the open
char g_line[ERROR_TEXT_SIZE + 64] = {};  // the first error's line

// Ends the program at once with the line, from whichever thread and call found the window
// or the connection gone: the exit's clean-up (the display's close, the libraries' own)
// would call into it again.
[[noreturn]] void end_now(const char* line) {
    std::fflush(nullptr);
    end_with_line(WINDOW_GONE_STATUS, {line});
}

int on_error(Display* dpy, XErrorEvent* e) {
    if (!g_display) return 0;  // before the first window: see x11_open_begins
    if (dpy != g_display) return g_next_error ? g_next_error(dpy, e) : 0;
    if (!g_failed.exchange(true)) {
        char text[ERROR_TEXT_SIZE] = {};
        XGetErrorText(dpy, e->error_code, text, sizeof text);
        std::snprintf(g_line, sizeof g_line, "X error: %s (request %d.%d): the game ends", text,
                      e->request_code, e->minor_code);
    }
    if (!g_opening) end_now(g_line);
    return 0;  // the request fails; the open decides
}

// Xlib ends the process should this return.
int on_lost_connection(Display* dpy) {
    if (dpy != g_display && g_next_io_error) return g_next_io_error(dpy);
    end_now("The connection to the X server is lost: the game ends");
}

void put_handlers_in_place() {
    XErrorHandler before = XSetErrorHandler(on_error);
    if (before != on_error) g_next_error = before;
}
}  // namespace

void x11_open_begins() {
    g_opening = true;
    g_failed = false;  // an earlier open's error was that open's
    put_handlers_in_place();
}

void x11_watch_failures(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    g_window = info.info.x11.window;
    // Put in place again at every window: the video layer may have set its own meanwhile.
    put_handlers_in_place();
    XIOErrorHandler io_before = XSetIOErrorHandler(on_lost_connection);
    if (io_before != on_lost_connection) g_next_io_error = io_before;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void x11_open_ends(bool opened) {
    if (g_display) XSync(g_display, False);
    g_opening = false;
    if (opened && g_failed) end_now(g_line);
}

bool x11_failed() { return g_failed; }

void x11_look_at_event(const SDL_Event& event) {
    const SDL_SysWMmsg* msg = event.type == SDL_SYSWMEVENT ? event.syswm.msg : nullptr;
    if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify && g_window &&
        msg->msg.x11.event.xdestroywindow.window == g_window)
        end_now("The game's window was destroyed from outside: the game ends");
}

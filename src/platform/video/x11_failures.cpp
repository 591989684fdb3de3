#include "platform/video/x11_failures.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/system.h"
#include "platform/video/x11_desktop_mode.h"

namespace {
constexpr int ERROR_TEXT_SIZE = 256;   // room for Xlib's text of an error
constexpr int LINE_SIZE = ERROR_TEXT_SIZE + 128;
constexpr int WINDOW_GONE_STATUS = 0;  // the platform ending the game is a normal end
constexpr int ERRORS_TOLD = 3;         // errors past which the game goes on that are told
constexpr int GLX_BAD_DRAWABLE = 2;    // GLX's error codes, from its first one
constexpr int GLX_BAD_WINDOW = 12;

Display* g_display = nullptr;            // the game's connection
Window g_window = 0;                     // the game's window on it
int g_glx_errors = -1;                   // GLX's first error code there; -1 without GLX
XErrorHandler g_next_error = nullptr;    // the handlers for the process's other connections
XIOErrorHandler g_next_io_error = nullptr;
std::atomic<bool> g_opening{false};      // an open is under way: its errors are its own
std::atomic<bool> g_failed{false};       // an error came during the open
std::atomic<bool> g_window_lost{false};  // one of them named the window
std::atomic<int> g_told{0};              // errors told that the game went on past
char g_line[LINE_SIZE] = {};             // the first line that ends the game

// Ends the program at once with the line, from whichever thread and call found the window
// or the connection gone: the exit's clean-up (the display's close, the libraries' own)
// would call into it again.
[[noreturn]] void end_now(const char* line) { end_with_line(WINDOW_GONE_STATUS, {line}); }

// True when the error is that the game's window, or its GL drawable (the same window),
// could not be found.
bool names_the_window(const XErrorEvent& e) {
    if (!g_window || e.resourceid != g_window) return false;
    const int code = e.error_code;
    return code == BadWindow || code == BadDrawable ||
           (g_glx_errors >= 0 && (code == g_glx_errors + GLX_BAD_DRAWABLE || code == g_glx_errors + GLX_BAD_WINDOW));
}

void describe(Display* dpy, const XErrorEvent& e, const char* outcome, char (&line)[LINE_SIZE]) {
    char text[ERROR_TEXT_SIZE] = {};
    XGetErrorText(dpy, e.error_code, text, sizeof text);
    std::snprintf(line, sizeof line, "X error: %s (request %d.%d)%s", text, e.request_code, e.minor_code, outcome);
}

int on_error(Display* dpy, XErrorEvent* e) {
    if (x11_giving_desktop_mode_back()) return 0;  // its requests fail alone
    if (!g_display) return 0;  // before the first window: see x11_open_begins
    if (dpy != g_display) return g_next_error ? g_next_error(dpy, e) : 0;
    const bool window = names_the_window(*e);
    if (g_opening) {
        g_failed = true;
        if (window && !g_window_lost.exchange(true)) describe(dpy, *e, ": the game ends", g_line);
        return 0;  // the request fails; the open decides
    }
    if (window) {
        describe(dpy, *e, ": the game ends", g_line);
        end_now(g_line);
    }
    if (g_told.fetch_add(1) < ERRORS_TOLD) {
        char line[LINE_SIZE];
        const bool on_the_window = g_window && e->resourceid == g_window;
        describe(dpy, *e,
                 on_the_window ? " on the game's window: the game goes on\n" : " on another resource: the game goes on\n",
                 line);
        (void)!write(STDERR_FILENO, line, std::strlen(line));
    }
    return 0;
}

// Xlib ends the process should this return.
int on_lost_connection(Display* dpy) {
    const int ending = x11_desktop_mode_end_status();
    if (ending >= 0) std::_Exit(ending);  // the end gave the mode back: it goes on without it
    if (dpy != g_display && !x11_giving_desktop_mode_back() && g_next_io_error) return g_next_io_error(dpy);
    end_now("The connection to the X server is lost: the game ends");
}

void put_handlers_in_place() {
    XErrorHandler before = XSetErrorHandler(on_error);
    if (before != on_error) g_next_error = before;
}
}  // namespace

void x11_open_begins() {
    g_opening = true;
    g_failed = false;  // an earlier open's errors were that open's
    g_window_lost = false;
    put_handlers_in_place();
}

void x11_watch_failures(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_display = info.info.x11.display;
    g_window = info.info.x11.window;
    int opcode = 0, first_event = 0, first_error = 0;
    g_glx_errors = XQueryExtension(g_display, "GLX", &opcode, &first_event, &first_error) ? first_error : -1;
    // Put in place again at every window: the video layer may have set its own meanwhile.
    put_handlers_in_place();
    XIOErrorHandler io_before = XSetIOErrorHandler(on_lost_connection);
    if (io_before != on_lost_connection) g_next_io_error = io_before;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void x11_open_ends(bool opened) {
    if (g_display) XSync(g_display, False);
    g_opening = false;
    if (opened && g_window_lost) end_now(g_line);
}

bool x11_failed() { return g_failed; }

void x11_look_at_event(const SDL_Event& event) {
    const SDL_SysWMmsg* msg = event.type == SDL_SYSWMEVENT ? event.syswm.msg : nullptr;
    if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify && g_window &&
        msg->msg.x11.event.xdestroywindow.window == g_window)
        end_now("The game's window was destroyed from outside: the game ends");
}

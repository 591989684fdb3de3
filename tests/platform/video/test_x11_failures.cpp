// The X window system's failures: an error on the game's window once it is up, or the
// window's destroy, ends the game at once with status 0 and one line; during an open an
// error is the open's, which ends the game only where the open goes on; an error on any
// other resource fails its request only. Each case in a child process of its own (the
// error handlers are the process's), its standard error to a pipe.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/video/x11_failures.h"
#include "support/child_stderr.h"

namespace {

constexpr Window NO_SUCH_WINDOW = 0x3fffffff;
constexpr const char* WENT_ON = "went on\n";  // the child's body went past the error

// A window on the X11 video driver, watched as the backend's open watches it; ends the
// child with 22 or 23 where it cannot be made.
SDL_SysWMinfo watched_window() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(22);
    SDL_Window* w = SDL_CreateWindow("x11 failures", 0, 0, 64, 64, 0);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) _exit(23);
    x11_watch_failures(w);
    return info;
}

void went_on() { (void)!write(STDERR_FILENO, WENT_ON, strlen(WENT_ON)); }

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

// Destroys the window from a connection of its own, as another program would.
void destroy_from_outside(Window window) {
    Display* other = XOpenDisplay(nullptr);
    if (!other) _exit(27);
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
}

TEST(X11Failures, OnlyAnErrorOnTheGoneWindowEndsTheGameAndNotInAnOpenThatFailed) {
    enum class When { window_up, open_goes_on, open_fails };
    const struct {
        const char* name;
        When when;
        bool on_the_window;  // the request names the game's window, destroyed from outside
        bool ends;           // with status 0 and the error's one line, not going on past it
        const char* told;    // the one line the game goes on past, or null
    } cases[] = {
        {"the window up, the window gone: at the failed request", When::window_up, true, true, nullptr},
        {"the window up, another window: the game goes on", When::window_up, false, false,
         "X error: BadWindow (invalid Window parameter) (request 8.0) on another resource: the game goes on\n"},
        {"during an open that goes on, the window gone: at the open's end", When::open_goes_on, true, true, nullptr},
        {"during an open that goes on, another window: it goes on", When::open_goes_on, false, false, nullptr},
        {"during an open that fails, the window gone: its own line tells it", When::open_fails, true, false,
         nullptr},
        {"during an open that fails, another window: its own line tells it", When::open_fails, false, false,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const When when = c.when;
        const bool on_the_window = c.on_the_window;
        const ChildEnd e = run_child_with_stderr([when, on_the_window] {
            x11_open_begins();
            const SDL_SysWMinfo info = watched_window();
            if (when == When::window_up) x11_open_ends(true);
            Window target = NO_SUCH_WINDOW;
            if (on_the_window) {
                target = info.info.x11.window;
                destroy_from_outside(target);
            }
            XMapWindow(info.info.x11.display, target);
            XSync(info.info.x11.display, False);
            if (when != When::window_up) x11_open_ends(when == When::open_goes_on);
            if (when == When::open_fails && !x11_failed()) _exit(26);
            went_on();
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << "22, 23: no window; 26: not told; 27: no second connection: "
                                            << e.errors;
        if (c.ends) {
            EXPECT_EQ(e.errors, "X error: BadWindow (invalid Window parameter) (request 8.0): the game ends\n");
        } else {
            EXPECT_EQ(e.errors, std::string(c.told ? c.told : "") + WENT_ON);
        }
    }
}

// What ends the game once its window is up, by the error's code and the resource it names:
// the window or its GL drawable not found (core BadWindow and BadDrawable, GLX's
// GLXBadDrawable and GLXBadWindow, 2 and 12 past GLX's first error) on the game's window.
// Any other code on the window, or those codes on another resource, fail their request and
// are told as what they name. The errors go to the handler in place as Xlib hands them on.
TEST(X11Failures, TheWindowsLossByCoreOrGlxCodeEndsTheGameAndNothingElseDoes) {
    constexpr int GLX_BAD_CONTEXT = 0, GLX_BAD_DRAWABLE = 2, GLX_BAD_WINDOW = 12;
    constexpr int CORE = -1;  // a core error code, not GLX's
    const struct {
        const char* name;
        int glx_offset;  // CORE, or the code's place past GLX's first error
        int core_code;
        bool on_the_window;
        const char* told;  // the line's end, or null where the game ends
    } cases[] = {
        {"BadWindow on the window", CORE, BadWindow, true, nullptr},
        {"BadDrawable on the window", CORE, BadDrawable, true, nullptr},
        {"GLXBadDrawable on the window", GLX_BAD_DRAWABLE, 0, true, nullptr},
        {"GLXBadWindow on the window", GLX_BAD_WINDOW, 0, true, nullptr},
        {"BadMatch on the window", CORE, BadMatch, true, " on the game's window: the game goes on\n"},
        {"GLXBadContext on the window", GLX_BAD_CONTEXT, 0, true, " on the game's window: the game goes on\n"},
        {"BadWindow on another window", CORE, BadWindow, false, " on another resource: the game goes on\n"},
        {"GLXBadDrawable on another drawable", GLX_BAD_DRAWABLE, 0, false, " on another resource: the game goes on\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ChildEnd e = run_child_with_stderr([&c] {
            x11_open_begins();
            const SDL_SysWMinfo info = watched_window();
            x11_open_ends(true);
            Display* dpy = info.info.x11.display;
            int opcode = 0, first_event = 0, first_error = 0;
            if (c.glx_offset != CORE && !XQueryExtension(dpy, "GLX", &opcode, &first_event, &first_error)) _exit(24);
            XErrorEvent error{};
            error.type = 0;
            error.display = dpy;
            error.resourceid = c.on_the_window ? info.info.x11.window : NO_SUCH_WINDOW;
            error.error_code = static_cast<unsigned char>(c.glx_offset == CORE ? c.core_code : first_error + c.glx_offset);
            error.request_code = static_cast<unsigned char>(c.glx_offset == CORE ? 8 : opcode);
            const XErrorHandler in_place = XSetErrorHandler(nullptr);
            XSetErrorHandler(in_place);
            in_place(dpy, &error);
            went_on();
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << "22, 23: no window; 24: no GLX: " << e.errors;
        if (c.told) {
            EXPECT_NE(e.errors.find(std::string(c.told) + WENT_ON), std::string::npos) << e.errors;
            EXPECT_EQ(count_of(e.errors, "\n"), 2u) << e.errors;
        } else {
            EXPECT_NE(e.errors.find(": the game ends\n"), std::string::npos) << e.errors;
            EXPECT_EQ(e.errors.find(WENT_ON), std::string::npos) << e.errors;
        }
    }
}

// Past the first few, errors the game goes on past are not told.
TEST(X11Failures, TheGameGoesOnPastManyErrorsAndTellsTheFirstThree) {
    const ChildEnd e = run_child_with_stderr([] {
        x11_open_begins();
        const SDL_SysWMinfo info = watched_window();
        x11_open_ends(true);
        for (int i = 0; i < 10; ++i) XMapWindow(info.info.x11.display, NO_SUCH_WINDOW);
        XSync(info.info.x11.display, False);
        went_on();
    });
    ASSERT_TRUE(e.ran);
    ASSERT_TRUE(WIFEXITED(e.status)) << e.errors;
    EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.errors;
    EXPECT_EQ(count_of(e.errors, "the game goes on\n"), 3u) << e.errors;
    EXPECT_EQ(count_of(e.errors, WENT_ON), 1u) << e.errors;
}

// The window's destroy, as SDL hands it on among the window system's events, ends the
// game with its line; another window's destroy (the window of a display closed for a
// reopen, say) does nothing.
TEST(X11Failures, TheWatchedWindowsDestroyEndsTheGameAtOnce) {
    for (bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "the watched window" : "another window");
        const ChildEnd e = run_child_with_stderr([watched] {
            x11_open_begins();
            const SDL_SysWMinfo info = watched_window();
            x11_open_ends(true);
            SDL_SysWMmsg msg{};
            SDL_VERSION(&msg.version);
            msg.subsystem = SDL_SYSWM_X11;
            msg.msg.x11.event.type = DestroyNotify;
            msg.msg.x11.event.xdestroywindow.window = watched ? info.info.x11.window : NO_SUCH_WINDOW;
            SDL_Event event{};
            event.type = SDL_SYSWMEVENT;
            event.syswm.msg = &msg;
            x11_look_at_event(event);
            went_on();
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.errors;
        EXPECT_EQ(e.errors, watched ? "The game's window was destroyed from outside: the game ends\n" : WENT_ON);
    }
}

// As the window is made, SDL probes the GL library with a context of its own; short of
// memory that fails with an X error, which Xlib's own handler would turn into exit status 1.
TEST(X11Failures, BeforeTheWindowIsWatchedAnErrorFailsItsRequestOnly) {
    const ChildEnd e = run_child_with_stderr([] {
        x11_open_begins();
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy) _exit(22);
        XMapWindow(dpy, NO_SUCH_WINDOW);
        XSync(dpy, False);
        if (x11_failed()) _exit(24);
    });
    ASSERT_TRUE(e.ran);
    ASSERT_TRUE(WIFEXITED(e.status)) << e.errors;
    EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.errors;
    EXPECT_EQ(e.errors, "");
}

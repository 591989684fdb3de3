// An X error on the game's connection: its one line, written at once or, while the OpenGL
// context is made, only if the open goes on. Each case in a child process of its own (the
// error handlers are the process's), its standard error to a pipe.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "platform/video/x11_failures.h"
#include "support/child_stderr.h"

namespace {

enum class Hold { none, released_written, released_unwritten };

// Fails a request on the watched connection (a window that does not exist) in a child,
// which ends with 20 + n where it could not set up step n; gives its exit status (-1 for a
// signal) and what it wrote.
std::pair<int, std::string> fail_a_request(Hold hold) {
    const ChildEnd e = run_child_with_stderr([hold] {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(22);
        SDL_Window* w = SDL_CreateWindow("x11 failures", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) _exit(23);
        x11_watch_failures(w);
        if (hold != Hold::none) x11_hold_error_line();
        Display* dpy = info.info.x11.display;
        XMapWindow(dpy, 0x3fffffff);
        XSync(dpy, False);
        if (!x11_failed()) _exit(24);
        if (hold != Hold::none) x11_release_error_line(hold == Hold::released_written);
    });
    return {e.ran && WIFEXITED(e.status) ? WEXITSTATUS(e.status) : -1, e.errors};
}

}  // namespace

TEST(X11Failures, AnErrorsLineIsWrittenOnceOrLeftToTheOpenThatFailed) {
    const struct {
        const char* name;
        Hold hold;
        bool line;
    } cases[] = {
        {"no hold: the line at once", Hold::none, true},
        {"held, the open went on: the line at the release", Hold::released_written, true},
        {"held, the open failed: its own line tells it", Hold::released_unwritten, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [status, errors] = fail_a_request(c.hold);
        ASSERT_EQ(status, 0) << errors;
        size_t lines = 0;
        for (size_t at = errors.find("X error: "); at != std::string::npos; at = errors.find("X error: ", at + 1))
            ++lines;
        EXPECT_EQ(lines, c.line ? 1u : 0u) << errors;
        if (c.line) {
            EXPECT_NE(errors.find("): the game ends\n"), std::string::npos) << errors;
        }
    }
}

// As the window is made, SDL probes the GL library with a context of its own; short of
// memory that fails with an X error, which Xlib's own handler would turn into exit status 1.
TEST(X11Failures, BeforeTheWindowIsWatchedAnErrorFailsItsRequestOnly) {
    const ChildEnd e = run_child_with_stderr([] {
        x11_catch_errors_before_the_window();
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy) _exit(22);
        XMapWindow(dpy, 0x3fffffff);
        XSync(dpy, False);
        if (x11_failed()) _exit(24);
    });
    ASSERT_TRUE(e.ran);
    ASSERT_TRUE(WIFEXITED(e.status)) << e.errors;
    EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.errors;
    EXPECT_EQ(e.errors, "");
}

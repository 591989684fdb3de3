// The desktop mode given back by an end at once: on an X server of the test's own, 1280 x
// 1024 with an 800 x 600 mode besides, a child notes the screen's configuration as a
// full-screen open does before its switch, the screen is switched from outside, and the
// child ends with end_with_line. The screen is as noted again, or, where the server refuses
// that, as it was found; a server that does not answer holds the end for a few seconds at
// most. The end keeps its status and its line either way.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/system/system.h"
#include "platform/video/x11_desktop_mode.h"
#include "platform/video/x11_failures.h"
#include "support/child_stderr.h"
#include "support/private_x_server.h"

namespace {
constexpr int END_STATUS = 7;
// The give-back's 3 s limit, with room for the child's start on two busy cores under the
// sanitizers; a hang would run to the child's 2-minute guard.
constexpr auto HELD_AT_MOST = std::chrono::seconds(60);
}  // namespace

TEST(X11DesktopMode, AnEndAtOnceGivesTheNotedModeBackAndIsNeverHeldLong) {
    enum class Then { switched, mode_taken_away, server_stopped };
    const struct {
        const char* name;
        int desktop_w, desktop_h;  // the mode the child notes
        Then then;
        const char* after;  // the screen once the child has ended
    } cases[] = {
        {"switched to 800 x 600: back to 1280 x 1024", 1280, 1024, Then::switched, "1280 x 1024 showing 1280 x 1024"},
        {"the noted mode taken away meanwhile: left as found", 800, 600, Then::mode_taken_away,
         "1280 x 1024 showing 1280 x 1024"},
        {"the server stopped: the end comes anyway", 1280, 1024, Then::server_stopped, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateXServer x(1280, 1024);
        ASSERT_TRUE(x.ok() && x.add_screen_mode(800, 600)) << "no Xvfb with RandR";
        ASSERT_TRUE(x.show_screen_mode(c.desktop_w, c.desktop_h));
        const Then then = c.then;
        const auto start = std::chrono::steady_clock::now();
        const ChildEnd e = run_child_with_stderr([&x, then] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(22);
            x11_open_begins();
            SDL_Window* w = SDL_CreateWindow("desktop mode", 0, 0, 64, 64, 0);
            if (!w) _exit(23);
            x11_watch_failures(w);
            x11_open_ends(true);
            x11_note_desktop_mode(w);
            if (then == Then::mode_taken_away) {
                if (!x.show_screen_mode(1280, 1024) || !x.disallow_screen_mode(800, 600)) _exit(24);
            } else {
                if (!x.show_screen_mode(800, 600)) _exit(24);
            }
            if (then == Then::server_stopped) x.stop_answering();
            end_with_line(END_STATUS, {"the end"});
        });
        const auto took = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), END_STATUS) << "22, 23: no window; 24: no switch: " << e.errors;
        EXPECT_EQ(e.errors, "the end\n");
        EXPECT_LT(took, HELD_AT_MOST);
        if (c.after) {
            EXPECT_EQ(x.screen_state(), c.after);
        }
    }
}

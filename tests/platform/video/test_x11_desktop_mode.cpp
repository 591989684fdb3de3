// The desktop mode given back, on an X server of the test's own, 1280 x 1024 with 800 x 600
// and 1024 x 768 modes besides. A child notes the screen's configuration as a full-screen
// open does before its switch, the screen is switched from outside as the video layer does
// it, and the child ends with end_with_line. The end gives the noted configuration back only
// over the switch's own mode, or, where the server refuses it, leaves the screen as found; a
// server that does not answer holds the end for the give-back's 3 s and no more; the switched
// window's close puts the noted configuration back over the video layer's own restore, and
// then there is nothing left for an end to give back. The end keeps its status and its line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/system/system.h"
#include "platform/video/x11_desktop_mode.h"
#include "platform/video/x11_failures.h"
#include "support/child_stderr.h"
#include "support/private_x_server.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int END_STATUS = 7;
constexpr auto GIVE_BACK_LIMIT = std::chrono::seconds(3);
// Past the limit, room for a busy machine to run the alarm and the child's end.
constexpr auto LATE_AT_MOST = std::chrono::seconds(4);

const std::string DESKTOP = "1280 x 1024 showing 1280 x 1024";
const std::string SWITCHED = "800 x 600 showing 800 x 600";
const std::string OTHER = "1024 x 768 showing 1024 x 768";

// When the child stopped the server, in the steady clock's ticks, shared across the fork.
struct SharedTime {
    std::atomic<Clock::rep>* ticks = static_cast<std::atomic<Clock::rep>*>(
        mmap(nullptr, sizeof(std::atomic<Clock::rep>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ~SharedTime() { munmap(ticks, sizeof *ticks); }
};
}  // namespace

TEST(X11DesktopMode, AnEndAtOnceGivesBackOnlyWhatTheSwitchChangedAndIsNeverHeldLong) {
    enum class Then { switched, mode_taken_away, set_from_outside, closed_then_switched_from_outside, server_stopped };
    const struct {
        const char* name;
        int desktop_w, desktop_h;  // the mode the child notes
        Then then;
        const char* after;  // the screen once the child has ended
    } cases[] = {
        {"switched to 800 x 600: back to 1280 x 1024", 1280, 1024, Then::switched, DESKTOP.c_str()},
        {"the noted mode taken away meanwhile: left as found", 800, 600, Then::mode_taken_away, DESKTOP.c_str()},
        {"another mode set from outside since the switch: left as it is", 1280, 1024, Then::set_from_outside,
         OTHER.c_str()},
        {"the window closed, then 800 x 600 set from outside: nothing left to give back", 1280, 1024,
         Then::closed_then_switched_from_outside, SWITCHED.c_str()},
        {"the server stopped: the end comes at the give-back's limit", 1280, 1024, Then::server_stopped, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PrivateXServer x(1280, 1024);
        ASSERT_TRUE(x.ok() && x.add_screen_mode(800, 600) && x.add_screen_mode(1024, 768)) << "no Xvfb with RandR";
        ASSERT_TRUE(x.show_screen_mode(c.desktop_w, c.desktop_h));
        const Then then = c.then;
        SharedTime stopped;
        ASSERT_NE(stopped.ticks, MAP_FAILED);
        const ChildEnd e = run_child_with_stderr([&x, then, &stopped] {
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
                x11_note_switched_mode();
            }
            if (then == Then::set_from_outside && !x.show_screen_mode(1024, 768)) _exit(25);
            if (then == Then::closed_then_switched_from_outside) {
                x11_desktop_mode_window_closing();
                if (!x.show_screen_mode(1280, 1024)) _exit(25);  // the video layer's own restore
                x11_desktop_mode_window_closed();
                if (!x.show_screen_mode(800, 600)) _exit(26);
            }
            if (then == Then::server_stopped) {
                x.stop_answering();
                stopped.ticks->store(Clock::now().time_since_epoch().count());
            }
            end_with_line(END_STATUS, {"the end"});
        });
        const Clock::time_point ended = Clock::now();
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), END_STATUS) << "22, 23: no window; 24 to 26: no switch: " << e.errors;
        EXPECT_EQ(e.errors, "the end\n");
        if (c.after) {
            EXPECT_EQ(x.screen_state(), c.after);
        } else {
            const auto held = ended - Clock::time_point(Clock::duration(stopped.ticks->load()));
            EXPECT_GE(held, GIVE_BACK_LIMIT) << "the end did not wait for the server";
            EXPECT_LT(held, GIVE_BACK_LIMIT + LATE_AT_MOST) << "the end waited past the give-back's limit";
        }
    }
}

// The switched window's close: the video layer puts back the mode it saw at its start, 1280 x
// 1024, and the close then puts back the 1024 x 768 the screen had just before the switch;
// where a mode was set from outside over the switch, the close keeps that one instead.
TEST(X11DesktopMode, TheSwitchedWindowsCloseGivesBackTheModeOfJustBeforeTheSwitch) {
    for (bool set_over_the_switch : {false, true}) {
        SCOPED_TRACE(set_over_the_switch ? "640 x 480 set from outside over the switch" : "the switch alone");
        PrivateXServer x(1280, 1024);
        ASSERT_TRUE(x.ok() && x.add_screen_mode(800, 600) && x.add_screen_mode(1024, 768) &&
                    x.add_screen_mode(640, 480))
            << "no Xvfb with RandR";
        ASSERT_TRUE(x.show_screen_mode(1024, 768));
        const ChildEnd e = run_child_with_stderr([&x, set_over_the_switch] {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(22);
            SDL_Window* w = SDL_CreateWindow("desktop mode", 0, 0, 64, 64, 0);
            if (!w) _exit(23);
            x11_note_desktop_mode(w);
            if (!x.show_screen_mode(800, 600)) _exit(24);
            x11_note_switched_mode();
            if (set_over_the_switch && !x.show_screen_mode(640, 480)) _exit(25);
            x11_desktop_mode_window_closing();
            if (!x.show_screen_mode(1280, 1024)) _exit(26);  // the video layer's own restore
            x11_desktop_mode_window_closed();
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << "22, 23: no window; 24 to 26: no switch: " << e.errors;
        EXPECT_EQ(x.screen_state(), set_over_the_switch ? "640 x 480 showing 640 x 480" : OTHER);
    }
}

// Full screen: the mode chosen from a display's list, and the real OpenGL backend on an
// X server of the test's own (Xvfb, which offers its desktop mode only), read back from
// the screen itself: the picture fills a screen of its own size and is scaled and
// letterboxed into any other, also when a switch to a better mode fails; the window
// comes back in the desktop's mode; and the display is closed when the program ends.
#include <SDL.h>
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/input/input.h"
#include "platform/video/letterbox.h"
#include "platform/video/screen_modes.h"
#include "platform/video/sdl_full_screen.h"
#include "support/blank_backend.h"
#include "support/child_stderr.h"
#include "support/child_wait.h"
#include "support/gl_screen.h"
#include "support/private_x_server.h"

// A modes table, the wanted mode 800 x 600, 24 bits, 60 Hz.
TEST(ScreenModeChoice, NearestModeToTheDrawingSpace) {
    const ScreenMode want{800, 600, 24, 60};
    struct Case {
        const char* what;
        std::vector<ScreenMode> modes;
        int pick;
    } cases[] = {
        {"none listed", {}, -1},
        {"only the desktop's", {{1920, 1080, 24, 60}}, 0},
        {"exact among others",
         {{1920, 1080, 24, 60}, {1024, 768, 24, 60}, {800, 600, 24, 75}, {800, 600, 24, 60}, {640, 480, 24, 60}},
         3},
        {"size before the rate", {{1024, 768, 24, 60}, {800, 600, 24, 75}}, 1},
        {"the nearest rate", {{800, 600, 24, 50}, {800, 600, 24, 56}, {800, 600, 24, 72}}, 1},
        {"a rate not given counts last", {{800, 600, 24, 0}, {800, 600, 24, 85}}, 1},
        {"the nearest depth", {{800, 600, 16, 60}, {800, 600, 32, 60}, {800, 600, 30, 60}}, 2},
        {"size before the depth", {{832, 624, 24, 60}, {800, 600, 16, 60}}, 1},
        {"no 800 x 600: the nearest that holds it",
         {{1920, 1200, 24, 60}, {1280, 1024, 24, 60}, {1024, 768, 24, 60}, {720, 576, 24, 50}},
         2},
        {"nothing holds it: the nearest smaller one", {{640, 480, 24, 60}, {720, 576, 24, 50}}, 1},
        {"first of equals", {{1024, 600, 24, 60}, {800, 824, 24, 60}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(choose_screen_mode(c.modes, want), c.pick) << c.what;
}

namespace {

constexpr uint32_t PICTURE = 0x285078;  // the colour the frames are filled with

// Presents frames filled with PICTURE until the screen shows it at (x, y), for at most
// 30 seconds (the X server draws the swapped frame a little later; a busy machine, later
// still).
bool screen_shows_picture(const PrivateXServer& x, int sx, int sy) {
    for (int i = 0; i < 1500; ++i) {
        set_clear_color(0x28, 0x50, 0x78);
        clear_frame();
        present_frame();
        if (x.pixel(sx, sy) == PICTURE) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Where the drawing space must lie on a w x h screen: inside it the picture, outside it
// (when there is an outside) black.
void expect_picture_at(const PrivateXServer& x, int w, int h) {
    Letterbox box = letterbox_for(w, h, 800, 600);
    ASSERT_TRUE(screen_shows_picture(x, box.x + box.w / 2, box.y + box.h / 2));
    if (const char* dir = std::getenv("GLINT_SCREENSHOT_DIR"))
        x.save_screen(std::string(dir) + "/full_screen_" + std::to_string(w) + "x" +
                          std::to_string(h) + ".png",
                      w, h);
    EXPECT_EQ(x.pixel(box.x, box.y), PICTURE);
    EXPECT_EQ(x.pixel(box.x + box.w - 1, box.y + box.h - 1), PICTURE);
    if (box.x > 0) {
        EXPECT_EQ(x.pixel(box.x - 1, h / 2), 0u) << "a bar left of the picture";
        EXPECT_EQ(x.pixel(box.x + box.w, h / 2), 0u) << "a bar right of it";
    }
    if (box.y > 0) {
        EXPECT_EQ(x.pixel(w / 2, box.y - 1), 0u) << "a bar above the picture";
        EXPECT_EQ(x.pixel(w / 2, box.y + box.h), 0u) << "a bar below it";
    }
}

void expect_window_in_desktop_mode(const ScreenMode& desktop) {
    ASSERT_TRUE(open_display(800, 600, 0, 60, 0)) << display_last_error();
    EXPECT_FALSE(display_is_fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    EXPECT_EQ(current_screen_mode(), desktop);
}

}  // namespace

// Xvfb offers its desktop mode only: full screen asks for it, switches nothing, and the
// picture fills a screen of its own size or is scaled and letterboxed into another.
TEST(FullScreen, OnlyTheDesktopModeOnOfferTheScreenIsLetterboxed) {
    struct Case {
        int w, h;
    } screens[] = {{800, 600}, {1280, 720}, {1024, 1024}};
    // A process a screen, side by side: the X connection and the video layer start afresh.
    std::vector<pid_t> children;
    for (const Case& c : screens) {
        pid_t pid = ::fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int rc = [&] {
                SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
                PrivateXServer x(c.w, c.h);
                if (!x.ok()) return 2;
                if (!start_gl_display(true)) return 3;
                const FullScreenReport& r = last_full_screen_report();
                const ScreenMode desktop = desktop_screen_mode();
                EXPECT_EQ(main_display_modes().size(), 1u);
                EXPECT_TRUE(display_is_fullscreen());
                EXPECT_EQ(desktop.width, c.w);
                EXPECT_EQ(desktop.height, c.h);
                EXPECT_EQ(r.asked, desktop);
                EXPECT_EQ(r.in_force, desktop);
                EXPECT_FALSE(r.switched);
                expect_picture_at(x, c.w, c.h);
                expect_window_in_desktop_mode(desktop);
                return ::testing::Test::HasFailure() ? 1 : 0;
            }();
            ::_exit(rc);
        }
        children.push_back(pid);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(std::to_string(screens[i].w) + " x " + std::to_string(screens[i].h));
        int status = 0;
        ASSERT_EQ(::waitpid(children[i], &status, 0), children[i]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no X server, 3: no display, 1: see above";
    }
}

// A list that offers 800 x 600, which this X server cannot switch to: full screen asks for
// it, the switch fails, and the desktop's mode serves with the picture letterboxed.
TEST(FullScreen, ASwitchThatFailsFallsBackToTheDesktopMode) {
    PrivateXServer x(1280, 720);
    ASSERT_TRUE(x.ok());
    const std::vector<ScreenMode> offered = {{1280, 720, 24, 0}, {800, 600, 24, 60}};
    offer_screen_modes(&offered);
    ASSERT_TRUE(start_gl_display(true)) << display_last_error();
    const FullScreenReport& r = last_full_screen_report();
    const ScreenMode desktop = desktop_screen_mode();
    EXPECT_EQ(r.asked, (ScreenMode{800, 600, 24, 60}));
    EXPECT_FALSE(r.switched);
    EXPECT_EQ(r.in_force, desktop);
    EXPECT_TRUE(display_is_fullscreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    expect_picture_at(x, 1280, 720);
    expect_window_in_desktop_mode(desktop);
    offer_screen_modes(nullptr);
}

namespace {
// A display that writes a byte to a pipe when it is closed.
class ClosingBackend : public BlankBackend {
public:
    explicit ClosingBackend(int fd) : fd_(fd) {}
    void close() override {
        if (open_ && ::write(fd_, "c", 1) != 1) ::_exit(9);
        open_ = false;
    }

private:
    int fd_;
};
}  // namespace

// However the program ends (its body returning, or an exit called anywhere) the open
// display is closed, so a switched screen gets its desktop mode back.
TEST(FullScreen, TheDisplayIsClosedWhenTheProgramEnds) {
    for (int status_asked : {0, 3}) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            install_display_backend(new ClosingBackend(fds[1]));
            open_display(800, 600, 24, 60, 2);
            std::exit(status_asked);
        }
        ::close(fds[1]);
        char got[4] = {};
        ssize_t n = ::read(fds[0], got, sizeof got);
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == status_asked);
        EXPECT_EQ(n, 1) << "closed once at exit";
        EXPECT_EQ(got[0], 'c');
    }
}

// The X server goes away under a running game, in a window and in full screen: the program
// ends from the frame that finds it gone, with status 0 as when the player quits, and its
// exit does not hang on the lost connection while closing the display.
TEST(FullScreen, AGameWhoseXServerGoesAwayEnds) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "window");
        pid_t pid = ::fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            int null = ::open("/dev/null", O_WRONLY);
            if (null >= 0) ::dup2(null, 2);  // the window system's own last words
            PrivateXServer x(800, 600);
            if (!x.ok()) ::_exit(2);
            if (!start_gl_display(fullscreen)) ::_exit(3);
            present_frame();
            x.kill_now();
            for (int i = 0; i < 600; ++i) {
                clear_frame();
                present_frame();
            }
            ::_exit(4);
        }
        const auto [ended, status] = wait_for_child(pid, std::chrono::seconds(60));
        ASSERT_TRUE(ended) << "still running 60 s after its X server went away";
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no X server, 3: no display, 4: the loss went unnoticed";
    }
}

// Another X client destroys the game's window, in a window and in full screen: the program
// ends at once from the frame that finds it gone, with status 0 as when the player quits and
// the error's one line; Xlib's own handlers would end it with 1, and a program that drew on
// handed the GL driver the sizes of a failed request.
TEST(FullScreen, AWindowDestroyedFromOutsideEndsTheProgramAtOnceWithStatus0) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "window");
        const ChildEnd e = run_child_with_stderr([fullscreen] {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            PrivateXServer x(800, 600);
            if (!x.ok()) ::_exit(2);
            if (!start_gl_display(fullscreen)) ::_exit(3);
            present_frame();
            SDL_SysWMinfo info;
            SDL_VERSION(&info.version);
            if (!SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info)) ::_exit(2);
            Display* other = XOpenDisplay(nullptr);
            if (!other) ::_exit(2);
            XDestroyWindow(other, info.info.x11.window);
            XSync(other, False);
            XCloseDisplay(other);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (std::chrono::steady_clock::now() < end) {
                clear_frame();
                present_frame();
            }
            ::_exit(5);
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << "1: ended by Xlib, 2: no X server, 3: no display, 5: drew on for 30 s: "
                                            << e.errors;
        EXPECT_NE(e.errors.find("the game ends\n"), std::string::npos) << e.errors;
    }
}

/*
 * Drives the switches between window and full screen and checks that FULLSCREEN_FLAG matches the
 * display that really opened. Flag, display and input are shared by the whole process, so each
 * test sets up its own start. A backend that refuses opens covers the failures: a refused full
 * screen falls back to the window, while a refused window ends the process, which is why those
 * cases run in a child. The remaining tests check the opening of the web page through a script
 * found on PATH, and the title text.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include "platform/video/backend.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/loading/workers.h"
#include "startup/display_modes.h"
#include "startup/startup_globals.h"
#include "startup/startup_settings.h"
#include "support/blank_backend.h"
#include "support/child_wait.h"
#include "support/headless.h"
#include "support/test_folder.h"

namespace {

// A display that refuses full screen, or every open.
class RefusingBackend : public BlankBackend {
public:
    RefusingBackend(bool window_ok) : window_ok_(window_ok) {}
    bool open(int, int, int depth, int, const std::string&) override {
        // A depth of 0 asks for a window; any other depth is a full-screen request and fails even
        // when windows are allowed.
        open_ = depth == 0 && window_ok_;
        return open_;
    }
    std::string last_error() const override { return "no window here"; }

private:
    bool window_ok_;
};

void start_windowed() {
    start_headless();
    FULLSCREEN_FLAG = 0;
}

}  // namespace

TEST(DisplayModes, ToggleSwitchesBothWaysAndTheFlagFollows) {
    start_windowed();
    int generation = display_generation();
    Toggle_FullScreen();
    EXPECT_EQ(FULLSCREEN_FLAG, 1);
    EXPECT_TRUE(display_is_fullscreen());
    EXPECT_EQ(mouse_x(), 400);  // pointer put at the centre in full screen
    EXPECT_EQ(mouse_y(), 300);
    Toggle_FullScreen();
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    EXPECT_FALSE(display_is_fullscreen());
    EXPECT_TRUE(display_is_open());
    // The generation rises with each reopening, so there and back adds two.
    EXPECT_EQ(display_generation(), generation + 2);
}

TEST(DisplayModes, GotoWindowedReopensOnlyFromFullScreen) {
    start_windowed();
    int generation = display_generation();
    Goto_Windowed();
    EXPECT_EQ(display_generation(), generation);  // already a window: nothing reopened
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    Toggle_FullScreen();
    Goto_Windowed();
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    EXPECT_FALSE(display_is_fullscreen());
    // One step for the toggle and one for Goto_Windowed; the earlier call added none.
    EXPECT_EQ(display_generation(), generation + 2);
}

TEST(DisplayModes, WKeyTogglesOncePerFrameAndASwitchClearsTheInput) {
    start_windowed();
    input_key(KEY_W, true);
    input_key(KEY_W, false);
    input_key(KEY_W, true);  // two hits counted in one frame
    input_key(KEY_A, true);  // held across the switch
    input_mouse_button(MOUSE_LEFT, true);
    input_typed_char('x');
    // Both W hits are spent in this one call. Toggling once per hit would end back in the window
    // with the flag at 0.
    Handle_Keyboard_Screen_Mode();
    EXPECT_EQ(FULLSCREEN_FLAG, 1);
    EXPECT_EQ(key_down(KEY_A), 0);
    EXPECT_EQ(key_hits(KEY_A), 0);
    EXPECT_EQ(mouse_down(MOUSE_LEFT), 0);
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 0);
    EXPECT_EQ(next_typed_char(), 0);
    Handle_Keyboard_Screen_Mode();  // no hit pending now
    EXPECT_EQ(FULLSCREEN_FLAG, 1);
}

TEST(DisplayModes, FullScreenRefusedOpensTheWindowAndTheFlagSaysSo) {
    clock_use_virtual(0);
    install_display_backend(new RefusingBackend(true));
    FULLSCREEN_FLAG = 1;
    open_display_from_flag();
    EXPECT_TRUE(display_is_open());
    EXPECT_FALSE(display_is_fullscreen());
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    // The flag is 0 here, so this asks for full screen, is refused, and must leave the window open
    // again.
    Toggle_FullScreen();  // the switch fails the same way
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    EXPECT_TRUE(display_is_open());
}

TEST(DisplayModesDeathTest, NoDisplayAtAllEndsWithStatus255) {
    // The statement runs in a child process, so the backend and flag set there do not reach later
    // tests. The text is matched against the child's standard error.
    EXPECT_EXIT(
        {
            clock_use_virtual(0);
            install_display_backend(new RefusingBackend(false));
            FULLSCREEN_FLAG = 1;
            open_display_from_flag();
        },
        ::testing::ExitedWithCode(255), "no window here");
}

// While work still runs on the loading layer's workers (the decoding beside the start-up),
// a display that cannot open ends the program at once: the end does not wait for it.
TEST(DisplayModesDeathTest, NoDisplayEndsAtOnceWhileTheWorkersAreBusy) {
    pid_t pid = ::fork();
    if (pid == 0) {
        // The worker's job never returns, so the kernel is told to kill this child if the test
        // process dies first.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int null = ::open("/dev/null", O_WRONLY);
        // Keeps the expected failure message out of the test's own output.
        if (null >= 0) ::dup2(null, 2);
        clock_use_virtual(0);
        std::promise<void> started;
        run_on_worker([&started] {
            started.set_value();
            // pause() returns after a handled signal, hence the loop.
            for (;;) ::pause();  // a job that runs as long as the process does
        });
        // Without this wait the display could fail before the job had begun, and the test would
        // not show an end with a busy worker.
        started.get_future().wait();
        install_display_backend(new RefusingBackend(false));
        FULLSCREEN_FLAG = 1;
        // Must not return. If it does, the status 4 below tells that apart from the expected 255.
        open_display_from_flag();
        ::_exit(4);
    }
    const auto [ended, status] = wait_for_child(pid, std::chrono::seconds(30));
    ASSERT_TRUE(ended) << "still running 30 s after no display could open";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 255) << "4: the failure went on";
}

TEST(DisplayModes, BuyNowLeavesFullScreenThenOpensTheMakersPage) {
    namespace fs = std::filesystem;
    fs::path dir = test_path("opener");
    fs::create_directories(dir);
    fs::path log = dir / "opened.txt";
    // A log left by an earlier run would end the wait below too soon.
    fs::remove(log);
    {
        std::ofstream script(dir / "xdg-open");
        // The script records its argument count and first argument. It writes to a temporary name
        // and then renames it, so the log never appears half written.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << log.string() << ".tmp\"\n"
               << "mv \"" << log.string() << ".tmp\" \"" << log.string() << "\"\n";
    }
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // The folder goes in front so that this xdg-open is found before an installed one. The change
    // lasts for the rest of the process.
    setenv("PATH", (dir.string() + ":" + std::getenv("PATH")).c_str(), 1);

    start_headless();
    FULLSCREEN_FLAG = 0;
    Toggle_FullScreen();
    ASSERT_EQ(FULLSCREEN_FLAG, 1);
    Goto_Windowed();
    Goto_Buy_Page();
    EXPECT_EQ(FULLSCREEN_FLAG, 0);
    EXPECT_FALSE(display_is_fullscreen());
    for (int i = 0; i < 3000 && !fs::exists(log); ++i)  // 60 s at most: a busy machine
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(log);
    std::stringstream got;
    got << in.rdbuf();
    // The leading 1 shows that the address arrived as a single argument.
    EXPECT_EQ(got.str(), std::string("1|") + MAKER_WEB_ADDRESS);
}

TEST(ApplicationTitle, CarriesVersionNoticeAndAddress) {
    EXPECT_EQ(application_title(),
              std::string("Glint Version 1.31 ") + MAKER_NOTICE_WITH_YEAR + " " + MAKER_WEB_ADDRESS);
    EXPECT_EQ(Draw_Letterbox(), 0);
}

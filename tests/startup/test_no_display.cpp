// The real glint binary started where it has no display to show on: with no DISPLAY, or
// a DISPLAY that names no X server. SDL's video then falls back to a driver that shows
// nothing, and the game must not run on unseen: it writes why on standard error and ends
// at once with status 255. Such a driver named in SDL_VIDEODRIVER is taken as asked.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "support/game_process.h"

// Xlib's macros would break other headers: it comes last.
#include <X11/Xlib.h>

namespace {
constexpr int LINE_TIMEOUT_MS = GAME_STEP_LIMIT_MS;  // longest wait for the console line
constexpr int FIRST_FREE_DISPLAY = 4000;  // display numbers tried for one no server answers on
constexpr int LAST_FREE_DISPLAY = 4099;

// A display name that no X server answers to.
std::string display_with_no_server() {
    for (int n = FIRST_FREE_DISPLAY; n <= LAST_FREE_DISPLAY; ++n) {
        struct stat st;
        if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) == 0) continue;
        const std::string name = ":" + std::to_string(n);
        if (Display* dpy = XOpenDisplay(name.c_str())) {
            XCloseDisplay(dpy);
            continue;
        }
        return name;
    }
    return {};
}

}  // namespace

// No display at all, and a display with no server behind it: no surface can be made.
TEST(NoDisplay, WithoutADisplayTheGameWritesWhyAndEndsWithStatus255) {
    const std::string no_server = display_with_no_server();
    ASSERT_FALSE(no_server.empty()) << "every display number tried has a server";
    const struct {
        const char* name;
        std::string display;  // the change to DISPLAY
    } cases[] = {{"DISPLAY unset", "DISPLAY"}, {"DISPLAY naming no server", "DISPLAY=" + no_server}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
        const std::string line = read_game_first_line(game, LINE_TIMEOUT_MS);
        const auto start = std::chrono::steady_clock::now();
        const bool ended = wait_for_game_end(game);
        const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        stop_game(game);

        SCOPED_TRACE("the game's standard error: " + game.errors);
        EXPECT_EQ(line, "Loading Glint. Please wait...\r\n");
        ASSERT_TRUE(ended) << "still running " << ms << " ms after its console line, with no display";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 255);
        EXPECT_NE(game.errors.find("no video: "), std::string::npos) << "the error's text is not on standard error";
    }
}

// The off-screen driver asked for by name is the display the player wants: the game runs
// on it to its title, where a termination signal ends it the normal way (status 0).
TEST(NoDisplay, AnUnseenVideoDriverNamedInSdlVideodriverIsTaken) {
    GameProcess game;
    ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"}));
    const std::string line = read_game_first_line(game, LINE_TIMEOUT_MS);
    // A frame shown: the display opened on the driver asked for.
    const bool video = wait_for_game_frame(game, 1);
    const bool ended_early = game.ended;
    if (!ended_early) kill(game.pid, SIGTERM);
    const bool ended = wait_for_game_end(game);
    stop_game(game);

    SCOPED_TRACE("the game's standard error: " + game.errors);
    EXPECT_EQ(line, "Loading Glint. Please wait...\r\n");
    ASSERT_TRUE(video) << "no frame was shown: " << game_progress_summary(game);
    ASSERT_FALSE(ended_early) << "ended by itself, status " << WEXITSTATUS(game.status);
    ASSERT_TRUE(ended) << "did not end after the termination signal";
    ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_EQ(game.errors.find("no video: "), std::string::npos);
}

// The real glint binary started where it has no display to show on: with no DISPLAY, or
// a DISPLAY that names no X server. The game must not run on unseen: it writes why on
// standard error and ends at once with status 255; for a DISPLAY it names the display and
// why it could not be reached. A driver that shows nothing named in SDL_VIDEODRIVER is
// taken as asked. A display whose server turns the first connections away (as at its
// reset, or with its clients at their maximum) is reached on a later try.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/x11_gate.h"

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
        std::string error;    // the start of the error's line
        std::string reason;   // what it names as the cause, further on that line
    } cases[] = {
        {"DISPLAY unset", "DISPLAY", "no video: no display to show on (", "shows nothing"},
        {"DISPLAY naming no server", "DISPLAY=" + no_server,
         "no video: cannot open X display \"" + no_server + "\": ",
         "nothing listens at /tmp/.X11-unix/X" + no_server.substr(1)},
    };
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
        const size_t at = game.errors.find(c.error);
        ASSERT_NE(at, std::string::npos) << "the error's text is not on standard error";
        const std::string error = game.errors.substr(at, game.errors.find('\n', at) - at);
        EXPECT_GT(error.size(), c.error.size()) << "no reason after the display's name";
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A server plainly absent is not waited for.
        EXPECT_EQ(game.errors.find("trying again"), std::string::npos);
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

// A server that turns the first connections away, each way a real one does, and then takes
// them: the game tries the display again, says so, and reaches its title on it.
TEST(NoDisplay, AServerThatTurnsTheFirstConnectionsAwayIsReachedOnALaterTry) {
    // The game's first try, the look at the display after it and its second try.
    constexpr int TURNED_AWAY = 3;
    const struct {
        const char* name;
        TurnAway how;
        const char* reason;  // in the first line that tells of a try again
    } cases[] = {
        {"closed unanswered", TurnAway::close_unanswered, "closed the connection before it answered"},
        {"maximum clients", TurnAway::maximum_clients, "Maximum number of clients reached"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        X11Gate gate;
        ASSERT_TRUE(gate.open(TURNED_AWAY, c.how)) << gate.error();
        std::vector<std::string> environment = {"DISPLAY=" + gate.display(), "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        if (!gate.authority_file().empty()) environment.push_back("XAUTHORITY=" + gate.authority_file());
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, environment));
        const bool title = wait_for_game_screen(game, "title");
        const bool ended_early = game.ended;
        if (!ended_early) kill(game.pid, SIGTERM);
        const bool ended = wait_for_game_end(game);
        stop_game(game);

        SCOPED_TRACE("the game's standard error: " + game.errors);
        ASSERT_TRUE(title) << game_progress_summary(game) << "; connections taken " << gate.taken();
        EXPECT_GT(gate.taken(), TURNED_AWAY);
        EXPECT_GE(gate.joined(), 1);
        const std::string again = "X display \"" + gate.display() + "\" not reached: ";
        const size_t at = game.errors.find(again);
        ASSERT_NE(at, std::string::npos) << "no line tells of a try again";
        const std::string line = game.errors.substr(at, game.errors.find('\n', at) - at);
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_EQ(game.errors.find("no video: "), std::string::npos);
        ASSERT_TRUE(ended) << "did not end after the termination signal";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
    }
}

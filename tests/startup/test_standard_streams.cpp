// The real glint binary started with some of its standard streams closed, as a launcher
// may start it: the descriptors it opens first (its display connection among them) must
// not take their numbers, or what it writes to them would go into the display's stream
// and stall the game. It plays as with them open: its title comes, and it ends with
// status 0 when its window is asked to close. Also with the GL driver's own messages on
// (LIBGL_DEBUG=verbose), which it writes to standard error.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/game_process.h"

namespace {
constexpr int TITLE_FRAMES = 30;  // frames of the title shown before the window is closed
}  // namespace

TEST(StandardStreams, TheGameStartedWithClosedStandardStreamsPlaysAndEnds) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    const struct {
        const char* name;
        std::vector<int> closed;
        std::vector<std::string> environment;
    } cases[] = {
        {"standard input closed", {0}, {}},
        {"standard output closed", {1}, {}},
        {"standard error closed", {2}, {}},
        {"standard error closed, GL driver messages on", {2}, {"LIBGL_DEBUG=verbose"}},
        {"all three closed", {0, 1, 2}, {"LIBGL_DEBUG=verbose"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch launch;
        launch.closed_streams = c.closed;
        launch.environment_changes = c.environment;
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, launch));
        const bool title = wait_for_game_screen(game, "title");
        const bool shown = title && wait_for_game_frame(game, game.frame + TITLE_FRAMES);
        const bool asked = shown && ask_game_to_close(game);
        const bool ended = asked && wait_for_game_end(game);
        const std::string seen = game_progress_summary(game);
        stop_game(game);

        SCOPED_TRACE("what the game reported: " + seen);
        ASSERT_TRUE(title) << "the title never came";
        ASSERT_TRUE(shown) << "the title stopped after its first frames";
        ASSERT_TRUE(asked) << "the game had no window to close";
        ASSERT_TRUE(ended) << "the game did not end after its window was asked to close";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
    }
}

// Starts a copy of the real glint binary from the root folder, on an X server of the
// test's own where it clicks: checks its first output line and that it moved to its own folder,
// presses Start on the title until the game screen has come and level 1's start has
// written the saves beside the program, asks its window to close the way a window manager
// does (WM_DELETE_WINDOW) in the middle of the level, and checks that it ends at once with
// exit status 0. Every step waits for what the program reports (support/game_process.h).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/game_process.h"
#include "support/private_x_server.h"

namespace {
constexpr int LEVEL_FRAMES = 30;  // frames of level 1 played before the window is closed

long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}
}  // namespace

TEST(EndToEnd, GameStartsPrintsItsLineAndQuitsWhenTheWindowIsClosedInALevel) {
    PrivateXServer x(1280, 1024);
    ASSERT_TRUE(x.ok()) << "no X server of the test's own (Xvfb) could be started";
    GameProcess game;
    const bool shown = start_game_until_window(game, GLINT_BINARY_PATH);
    const std::string line = read_game_first_line(game, GAME_STEP_LIMIT_MS);
    const std::string cwd = game_working_directory(game);
    std::error_code no_folder;
    const std::string folder = std::filesystem::canonical(game.folder, no_folder).string();
    const std::string record = game_file(game, "player_highscore.dat");
    const std::string profiles = game_file(game, "player_profiles_data.dat");

    // Start on the title, then level 1's start writes both saves.
    const bool game_screen = shown && press_start_into_game(game);
    const bool level = game_screen && wait_for_game(game, "saves of level 1", [&] {
                           return file_size(record) == 8 && file_size(profiles) > 0;
                       });
    const bool played = level && wait_for_game_frame(game, game.frame + LEVEL_FRAMES);
    const bool asked = played && ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);
    const std::string seen = game_progress_summary(game);
    stop_game(game);

    SCOPED_TRACE("the game's standard error: " + game.errors);
    SCOPED_TRACE("what the game reported: " + seen);
    EXPECT_EQ(line, "Loading Glint. Please wait...\r\n");
    EXPECT_EQ(cwd, folder);
    ASSERT_TRUE(shown) << "the game's window never appeared";
    ASSERT_TRUE(game_screen) << "Start never led into the game";
    ASSERT_TRUE(level) << "level 1's start wrote no saves beside the program";
    ASSERT_TRUE(played) << "level 1 did not go on";
    ASSERT_TRUE(asked) << "the game's window was gone before it was asked to close";
    ASSERT_TRUE(ended) << "the game did not end after its window was asked to close";
    EXPECT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
}

namespace {
// Starts a copy of the game, waits for its window (its signal handling is up by then),
// sends sig and tells how the game ended: its wait status, -1 when it did not end in
// time, -2 when its window never appeared.
int end_game_by_signal(int sig) {
    GameProcess game;
    if (!start_game_until_window(game, GLINT_BINARY_PATH)) {
        stop_game(game);
        return -2;
    }
    kill(game.pid, sig);
    const bool ended = wait_for_game_end(game);
    const int status = game.status;
    stop_game(game);
    return ended ? status : -1;
}
}  // namespace

// A termination or interrupt signal, as a desktop session or a terminal sends them, is a
// quit request: the game ends the normal way, closing its display (a switched screen gets
// its desktop mode back), with exit status 0.
TEST(EndToEnd, TerminationAndInterruptSignalsEndTheGameWithStatus0) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    for (int sig : {SIGTERM, SIGINT}) {
        const int status = end_game_by_signal(sig);
        ASSERT_NE(status, -1) << "the game did not end after signal " << sig;
        ASSERT_NE(status, -2) << "the game's window never appeared";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << sig << " itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "after signal " << sig;
    }
}

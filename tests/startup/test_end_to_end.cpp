// Starts a copy of the real glint binary on the X display (the tests run under xvfb-run)
// from the root folder: checks its first output line and that it moved to its own folder,
// presses Start on the title until level 1 has begun (its start writes the saves beside
// the program), asks its window to close the way a window manager does (WM_DELETE_WINDOW)
// in the middle of the level, and checks that it ends at once with exit status 0.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/game_process.h"

namespace {
constexpr int START_TIMEOUT_MS = 20000;  // longest wait for the console line and window
constexpr int LEVEL_TIMEOUT_MS = 30000;  // longest wait for level 1 to begin
constexpr int CLOSE_TIMEOUT_MS = 30000;  // longest wait for the program to end
constexpr int SIGNAL_END_TIMEOUT_MS = 30000;  // the same after a signal

long file_size(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

bool wait_for_window(const GameProcess& game) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(START_TIMEOUT_MS);
    while (std::chrono::steady_clock::now() < end) {
        if (game_window_shown(game)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
}  // namespace

TEST(EndToEnd, GameStartsPrintsItsLineAndQuitsWhenTheWindowIsClosedInALevel) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    GameProcess game;
    ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH));
    std::string line = read_game_first_line(game, START_TIMEOUT_MS);
    std::string cwd = game_working_directory(game);
    bool shown = wait_for_window(game);
    if (!shown) {
        // A crowded X server can refuse a connection now and then: one more try.
        const bool alive = kill(game.pid, 0) == 0;
        stop_game(game);
        std::fprintf(stderr, "first run showed no window (still running: %d; %s): trying again\n",
                     alive, game.errors.c_str());
        game = GameProcess();
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH));
        line = read_game_first_line(game, START_TIMEOUT_MS);
        cwd = game_working_directory(game);
        shown = wait_for_window(game);
    }
    const std::string folder = std::filesystem::canonical(game.folder).string();
    const std::string record = game_file(game, "player_highscore.dat");
    const std::string profiles = game_file(game, "player_profiles_data.dat");

    // Start on the title, pressed until level 1's start has written both saves.
    bool level = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(LEVEL_TIMEOUT_MS);
    while (shown && !level && std::chrono::steady_clock::now() < end) {
        click_game_at(game, 400, 400);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        level = file_size(record) == 8 && file_size(profiles) > 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const bool asked = ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game, CLOSE_TIMEOUT_MS);
    stop_game(game);

    SCOPED_TRACE("the game's standard error: " + game.errors);
    EXPECT_EQ(line, "Loading Glint. Please wait...\r\n");
    EXPECT_EQ(cwd, folder);
    ASSERT_TRUE(shown) << "the game's window never appeared";
    EXPECT_TRUE(level) << "Start never led into level 1 (no saves beside the program)";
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
    if (!start_game_copy(game, GLINT_BINARY_PATH)) return -2;
    // A start under a heavy load (the sanitizer build, a busy machine) can take long.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(START_TIMEOUT_MS + LEVEL_TIMEOUT_MS);
    bool seen = false;
    while (!seen && std::chrono::steady_clock::now() < end) {
        seen = game_window_shown(game);
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!seen) {
        stop_game(game);
        return -2;
    }
    kill(game.pid, sig);
    const bool ended = wait_for_game_end(game, SIGNAL_END_TIMEOUT_MS);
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
        int status = end_game_by_signal(sig);
        if (status == -2) status = end_game_by_signal(sig);  // a crowded X server: once more
        ASSERT_NE(status, -1) << "the game did not end after signal " << sig;
        ASSERT_NE(status, -2) << "the game's window never appeared";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << sig << " itself";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "after signal " << sig;
    }
}

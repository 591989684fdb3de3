// The real program as a player meets it (a copy of the binary in a folder of its own, on
// the X display; the tests run under xvfb-run): from its splash fades to the title, into
// level 1 by the Start button, back to the title by Exit and Yes (its Full screen button
// then answers), and its window closed there: it ends with exit status 0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/game_process.h"

namespace {
using Clock = std::chrono::steady_clock;

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
// The file's inode: the saves replace their file whole, so each save gives a new one.
long inode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : -1;
}
void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Repeats act every period_ms until done() or timeout_ms; true when done.
template <class Act, class Done>
bool until(Act act, Done done, int period_ms, int timeout_ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
    while (Clock::now() < end) {
        act();
        const auto next = Clock::now() + std::chrono::milliseconds(period_ms);
        while (Clock::now() < next) {
            if (done()) return true;
            pause_ms(20);
        }
    }
    return done();
}
}  // namespace

TEST(WholeProgram, SplashTitleLevelOneExitYesBackToTheTitleAndClosed) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    GameProcess game;
    ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH));

    // The window comes up full screen for the splash fades and the title.
    bool shown = until([] {}, [&] { return game_window_shown(game); }, 100, 20000);
    if (!shown) {
        // A crowded X server can refuse a connection now and then: one more try.
        stop_game(game);
        game = GameProcess();
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH));
        shown = until([] {}, [&] { return game_window_shown(game); }, 100, 20000);
    }
    const std::string profiles = game_file(game, "player_profiles_data.dat");
    const std::string record = game_file(game, "player_highscore.dat");
    int w = 0, h = 0;
    // The window may exist a moment before it is mapped.
    const bool sized = shown && until([] {}, [&] { return game_window_size(game, w, h); }, 100, 10000);
    // Start, pressed until level 1 has begun: its start saves the profiles and the record.
    const bool level = shown && until([&] { click_game_at(game, 400, 400); },
                                      [&] { return exists(profiles) && exists(record); }, 700, 30000);
    // Exit, then Yes: the answer saves the record again and leaves for the title.
    const long saved = inode_of(record);
    const bool left = level && until(
                                   [&] {
                                       click_game_at(game, 37, 562);
                                       pause_ms(300);
                                       click_game_at(game, 350, 300);
                                   },
                                   [&] { return inode_of(record) != saved; }, 1500, 15000);
    // On the title its Full screen button switches to the 800 x 600 window.
    int ww = 0, wh = 0;
    pause_ms(500);
    const bool windowed = left && until([&] { click_game_at(game, 660, 460); },
                                        [&] { return game_window_size(game, ww, wh) && ww == 800 && wh == 600; },
                                        5000, 10000);
    // Closing the window ends the program at once, with status 0.
    const bool asked = ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game, 30000);  // the frame count is tested on the test backends
    const long after_close = inode_of(record);
    stop_game(game);

    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(shown) << "the game's window never appeared";
    EXPECT_TRUE(sized);
    EXPECT_NE(w, 800) << "the game starts full screen";
    ASSERT_TRUE(level) << "level 1 never started (no saves)";
    ASSERT_TRUE(left) << "Exit and Yes did not leave the game";
    EXPECT_TRUE(windowed) << "the title's Full screen button did not answer: " << ww << " x " << wh;
    ASSERT_TRUE(ended) << "the game did not end after its window was asked to close";
    EXPECT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_NE(after_close, -1);
}

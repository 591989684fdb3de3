// The real program as a player meets it (a copy of the binary in a folder of its own, on
// an X server of the test's own, as the clicks need): from its splash fades to the title, into
// level 1 by the Start button, back to the title by Exit and Yes (its Full screen button
// then answers), and its window closed there: it ends with exit status 0. Every step waits
// for what the program reports (support/game_process.h), and each click is made once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <string>

#include "support/game_process.h"
#include "support/private_x_server.h"

namespace {
constexpr int SCREEN_W = 1280, SCREEN_H = 1024;  // the suite's own screen's size

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}
// The file's inode: the saves replace their file whole, so each save gives a new one.
long inode_of(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : -1;
}
}  // namespace

TEST(WholeProgram, SplashTitleLevelOneExitYesBackToTheTitleAndClosed) {
    PrivateXServer x(SCREEN_W, SCREEN_H);
    ASSERT_TRUE(x.ok()) << "no X server of the test's own (Xvfb) could be started";
    GameProcess game;
    // The window comes up full screen for the splash fades and the title.
    const bool shown = start_game_until_window(game, GLINT_BINARY_PATH);
    int w = 0, h = 0;
    const bool sized = shown && game_window_size(game, w, h);
    const std::string profiles = game_file(game, "player_profiles_data.dat");
    const std::string record = game_file(game, "player_highscore.dat");
    // Start into the game: level 1's start saves the profiles and the record.
    const bool level = shown && press_start_into_game(game) &&
                       wait_for_game(game, "saves of level 1", [&] { return exists(profiles) && exists(record); });
    // Exit, then Yes: the answer saves the record again and leaves for the title.
    const long saved = inode_of(record);
    const bool left = level && click_game_at(game, 37, 562) && click_game_at(game, 350, 300) &&
                      wait_for_game_screen(game, "title");
    const bool resaved = left && wait_for_game(game, "record saved again", [&] { return inode_of(record) != saved; });
    // On the title its Full screen button switches to the 800 x 600 window.
    int ww = 0, wh = 0;
    const bool windowed = left && click_game_at(game, 660, 460) &&
                          wait_for_game(game, "800 x 600 window after Full screen",
                                        [&] { return game_window_size(game, ww, wh) && ww == 800 && wh == 600; });
    // Closing the window ends the program at once, with status 0.
    const bool asked = ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);  // the frame count is tested on the test backends
    const long after_close = inode_of(record);
    const std::string seen = game_progress_summary(game);
    stop_game(game);

    SCOPED_TRACE("the game's standard error: " + game.errors);
    SCOPED_TRACE("what the game reported: " + seen);
    ASSERT_TRUE(shown) << "the game's window never appeared";
    EXPECT_TRUE(sized);
    EXPECT_NE(w, 800) << "the game starts full screen";
    ASSERT_TRUE(level) << "level 1 never started (no saves)";
    ASSERT_TRUE(left) << "Exit and Yes did not lead back to the title";
    EXPECT_TRUE(resaved) << "Yes did not save the record";
    EXPECT_TRUE(windowed) << "the title's Full screen button did not answer: " << ww << " x " << wh;
    ASSERT_TRUE(ended) << "the game did not end after its window was asked to close";
    EXPECT_TRUE(WIFEXITED(game.status));
    EXPECT_EQ(WEXITSTATUS(game.status), 0);
    EXPECT_NE(after_close, -1);
}

// A player's click on the game's window while another window had the input focus: the
// window gains the focus as the press comes, and the press still counts. Start leads into
// the game.
TEST(WholeProgram, AClickThatGivesTheWindowTheFocusIsTaken) {
    PrivateXServer x(SCREEN_W, SCREEN_H);
    ASSERT_TRUE(x.ok()) << "no X server of the test's own (Xvfb) could be started";
    GameProcess game;
    const bool title = start_game_until_window(game, GLINT_BINARY_PATH) && wait_for_game_screen(game, "title");
    const bool clicked = title && click_game_gaining_focus(game, 400, 400);
    const bool into_game = clicked && wait_for_game_screen(game, "game");
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(clicked) << "no title, or no window";
    EXPECT_TRUE(into_game) << "the press on Start was dropped";
}

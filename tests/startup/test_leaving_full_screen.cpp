// Leaving full screen, on an X server of the test's own with no window manager. A press
// held across the window change it makes (the title's FULL SCREEN, or W in a level) has its
// release land on the window that has gone, as a player's does: the next click and the next
// key still count, from the letterboxed full screen of a screen without an 800 x 600 mode
// and from the switched one of a screen with it. And the screen gets back the mode it had
// just before the game's switch, wherever the desktop was set from outside meanwhile; an end
// at once gives back only what the game's own switch changed.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <sys/wait.h>

#include <string>

#include "support/game_end_checks.h"
#include "support/game_process.h"
#include "support/private_x_server.h"

namespace {
constexpr int DESKTOP_W = 1280, DESKTOP_H = 1024;
constexpr int SPACE_W = 800, SPACE_H = 600;
constexpr int FULL_SCREEN_X = 660, FULL_SCREEN_Y = 460;  // the title's FULL SCREEN
constexpr int TITLE_EXIT_X = 560, TITLE_EXIT_Y = 460;    // the title's EXIT
constexpr int LEVEL_EXIT_X = 37, LEVEL_EXIT_Y = 562;     // a level's EXIT
constexpr int YES_X = 350, YES_Y = 300;                  // YES of "SAVE AND EXIT?"

const std::string DESKTOP = "1280 x 1024 showing 1280 x 1024";
const std::string SWITCHED = "800 x 600 showing 800 x 600";
const std::string SET_FROM_OUTSIDE = "1024 x 768 showing 1024 x 768";

// The game is in its 800 x 600 window, the screen in the desktop's mode.
bool in_window(const GameProcess& game, const PrivateXServer& x, const std::string& desktop = DESKTOP) {
    int w = 0, h = 0;
    return game_window_size(game, w, h) && w == SPACE_W && h == SPACE_H && x.screen_state() == desktop;
}

// The game is full screen: switched to 800 x 600, or letterboxed in a window of the screen's size.
bool in_full_screen(const GameProcess& game, const PrivateXServer& x, bool switched) {
    if (switched) return x.screen_state() == SWITCHED;
    int w = 0, h = 0;
    return game_window_size(game, w, h) && w == DESKTOP_W && h == DESKTOP_H;
}
}  // namespace

// Presses held across the change from the letterboxed full screen (a screen without an
// 800 x 600 mode). On the title, FULL SCREEN held: the next click, on FULL SCREEN again,
// switches back. In a level, W held: the next W switches back, and EXIT and YES lead to the
// title, where one click on EXIT ends the game. Before, the video layer kept the button down
// from the press whose release it never saw, and took the next press for no change.
TEST(LeavingFullScreen, AfterFullScreenOrWHeldAcrossTheChangeTheNextClickAndKeyCount) {
    PrivateXServer x(DESKTOP_W, DESKTOP_H);
    ASSERT_TRUE(x.ok()) << "no Xvfb";
    GameProcess game;
    auto windowed = [&] { return in_window(game, x); };
    auto full = [&] { return in_full_screen(game, x, false); };
    const bool title = start_game_until_window(game, GLINT_BINARY_PATH) && wait_for_game_screen(game, "title") && full();
    const bool held = title && hold_button_across_window_change(game, FULL_SCREEN_X, FULL_SCREEN_Y, windowed);
    const bool clicked = held && click_game_at(game, FULL_SCREEN_X, FULL_SCREEN_Y) &&
                         wait_for_game(game, "full screen after FULL SCREEN", full);
    const bool level = clicked && press_start_into_game(game);
    const bool key_held = level && hold_key_across_window_change(game, XK_w, windowed);
    const bool typed = key_held && type_game_key(game, XK_w) && wait_for_game(game, "full screen after W", full);
    const bool back = typed && click_game_at(game, LEVEL_EXIT_X, LEVEL_EXIT_Y) && click_game_at(game, YES_X, YES_Y) &&
                      wait_for_game_screen(game, "title");
    const bool ended = back && click_game_at(game, TITLE_EXIT_X, TITLE_EXIT_Y) && wait_for_game_end(game);
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(title) << "no title in full screen";
    ASSERT_TRUE(held) << "FULL SCREEN held did not lead to the window";
    ASSERT_TRUE(clicked) << "the next click, on FULL SCREEN, was dropped";
    ASSERT_TRUE(level) << "no level";
    ASSERT_TRUE(key_held) << "W held did not lead to the window";
    ASSERT_TRUE(typed) << "the next W was dropped";
    ASSERT_TRUE(back) << "EXIT and YES did not lead to the title";
    expect_quit_when_asked(game, ended);
}

// The same from the switched full screen: FULL SCREEN held, and one click on EXIT ends the game.
TEST(LeavingFullScreen, AfterFullScreenHeldOutOfTheSwitchedFullScreenOneClickOnExitEndsTheGame) {
    PrivateXServer x(DESKTOP_W, DESKTOP_H);
    ASSERT_TRUE(x.ok() && x.add_screen_mode(SPACE_W, SPACE_H)) << "no Xvfb with RandR";
    GameProcess game;
    const bool title = start_game_until_window(game, GLINT_BINARY_PATH) && wait_for_game_screen(game, "title") &&
                       in_full_screen(game, x, true);
    const bool held = title && hold_button_across_window_change(game, FULL_SCREEN_X, FULL_SCREEN_Y,
                                                                [&] { return in_window(game, x); });
    const bool ended = held && click_game_at(game, TITLE_EXIT_X, TITLE_EXIT_Y) && wait_for_game_end(game);
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(title) << "no title in the switched full screen";
    ASSERT_TRUE(held) << "FULL SCREEN held did not lead to the window";
    expect_quit_when_asked(game, ended);
}

// The desktop set to 1024 x 768 from outside while the game is in its window; FULL SCREEN
// switches to 800 x 600, and FULL SCREEN again gives the screen 1024 x 768 back, not the
// 1280 x 1024 the video layer saw at its start, with the window centred on it. Before, the
// screen went back to 1280 x 1024.
TEST(LeavingFullScreen, TheScreenGetsBackTheModeItHadJustBeforeTheSwitch) {
    PrivateXServer x(DESKTOP_W, DESKTOP_H);
    ASSERT_TRUE(x.ok() && x.add_screen_mode(SPACE_W, SPACE_H) && x.add_screen_mode(1024, 768)) << "no Xvfb with RandR";
    GameProcess game;
    const bool title = start_game_until_window(game, GLINT_BINARY_PATH) && wait_for_game_screen(game, "title") &&
                       x.screen_state() == SWITCHED;
    const bool windowed = title && click_game_at(game, FULL_SCREEN_X, FULL_SCREEN_Y) &&
                          wait_for_game(game, "the window", [&] { return in_window(game, x); });
    const bool set = windowed && x.show_screen_mode(1024, 768);
    const bool switched = set && click_game_at(game, FULL_SCREEN_X, FULL_SCREEN_Y) &&
                          wait_for_game(game, "switched full screen", [&] { return in_full_screen(game, x, true); });
    const bool back = switched && click_game_at(game, FULL_SCREEN_X, FULL_SCREEN_Y) &&
                      wait_for_game(game, "the window again", [&] {
                          int w = 0, h = 0;
                          return game_window_size(game, w, h) && w == SPACE_W && h == SPACE_H;
                      });
    const std::string after = x.screen_state();
    WindowPlace place;
    const bool placed = back && game_window_place(game, place);
    const bool asked = back && ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);
    const std::string at_end = x.screen_state();
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(title) << "no title on the switched screen";
    ASSERT_TRUE(windowed) << "FULL SCREEN did not lead to the window";
    ASSERT_TRUE(set) << "the desktop could not be set from outside";
    ASSERT_TRUE(switched) << "FULL SCREEN did not switch again";
    ASSERT_TRUE(back) << "FULL SCREEN did not lead to the window again";
    EXPECT_EQ(after, SET_FROM_OUTSIDE);
    ASSERT_TRUE(placed);
    EXPECT_EQ(place.x, (1024 - SPACE_W) / 2);
    EXPECT_EQ(place.y, (768 - SPACE_H) / 2);
    expect_quit_when_asked(game, ended);
    EXPECT_EQ(at_end, SET_FROM_OUTSIDE);
}

// Ends at once while switched. A mode set from outside meanwhile is not the game's to give
// back, and stays; with the X server at its client limit, so that the give-back can have
// no connection of its own, the game's own connection gives the desktop mode back.
TEST(LeavingFullScreen, AnEndAtOnceGivesBackOnlyWhatTheGamesSwitchChanged) {
    for (bool at_client_limit : {false, true}) {
        SCOPED_TRACE(at_client_limit ? "the server at its client limit" : "the desktop set from outside");
        PrivateXServer x(DESKTOP_W, DESKTOP_H, "", at_client_limit ? PrivateXServer::FEWEST_CLIENTS : 0);
        ASSERT_TRUE(x.ok() && x.add_screen_mode(SPACE_W, SPACE_H) && x.add_screen_mode(1024, 768))
            << "no Xvfb with RandR";
        GameProcess game;
        const bool title = start_game_until_window(game, GLINT_BINARY_PATH) && wait_for_game_screen(game, "title") &&
                           x.screen_state() == SWITCHED;
        const bool set = title && (at_client_limit || x.show_screen_mode(1024, 768));
        bool ended = false;
        if (set) {
            PrivateXServer::ClientsToTheLimit fill;
            if (at_client_limit) fill = x.take_every_client_slot();
            const bool destroyed = destroy_game_windows(game, fill.kept);
            ended = destroyed && wait_for_game_end(game);
        }
        const std::string after = x.screen_state();
        stop_game(game);
        SCOPED_TRACE("the game's standard error: " + game.errors);
        ASSERT_TRUE(title) << "no title on the switched screen";
        ASSERT_TRUE(set) << "the desktop could not be set from outside";
        ASSERT_TRUE(ended) << "the destroy did not end the game";
        EXPECT_NE(game.errors.find(": the game ends\n"), std::string::npos);
        EXPECT_EQ(after, at_client_limit ? DESKTOP : SET_FROM_OUTSIDE);
    }
}

// The real glint binary in full screen on a screen that can switch: an X server of the
// test's own, 1280 x 1024, that also offers 800 x 600 at 60 Hz, with no window manager. The
// game switches the screen to 800 x 600 and covers it whole; however it ends, the screen
// is 1280 x 1024 again; and an X error that is not about its window leaves it playing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "flow/title_screen.h"
#include "platform/video/debug_font.h"
#include "support/game_end_checks.h"
#include "support/game_process.h"
#include "support/private_x_server.h"
#include "support/test_folder.h"

namespace {
constexpr int DESKTOP_W = 1280, DESKTOP_H = 1024;
constexpr int SPACE_W = 800, SPACE_H = 600;
constexpr int TITLE_FRAMES = 90;       // into the title: its fade-in is over
constexpr int VERSION_X = 300, VERSION_Y = 566;  // where the title writes its version, below its buttons
constexpr uint32_t WHITE = 0xffffff;

const std::string DESKTOP = "1280 x 1024 showing 1280 x 1024";
const std::string SWITCHED = "800 x 600 showing 800 x 600";

// Starts the game and waits until it has drawn TITLE_FRAMES frames of the title.
bool start_into_title(GameProcess& game) {
    if (!start_game_until_window(game, GLINT_BINARY_PATH) || !wait_for_game_screen(game, "title")) return false;
    return wait_for_game_frame(game, game.frame + TITLE_FRAMES);
}

// The pixels of the version text's glyphs that are not white where the screen shows them;
// -1 when the screen cannot be read.
int version_pixels_missing(const PrivateXServer& x, int screen_w, int screen_h) {
    const std::vector<uint32_t> screen = x.screen_pixels(screen_w, screen_h);
    if (screen.empty()) return -1;
    int missing = 0;
    const char* text = TITLE_VERSION_TEXT;
    for (size_t i = 0; i < std::strlen(text); ++i) {
        const uint8_t* rows = debug_glyph_rows(static_cast<unsigned char>(text[i]));
        if (!rows) continue;
        for (int gy = 0; gy < DEBUG_FONT_HEIGHT; ++gy)
            for (int gx = 0; gx < DEBUG_FONT_WIDTH; ++gx) {
                if (!(rows[gy] & (0x80 >> gx))) continue;
                const int sx = VERSION_X + static_cast<int>(i) * DEBUG_FONT_WIDTH + gx, sy = VERSION_Y + gy;
                if (sx >= screen_w || sy >= screen_h || screen[static_cast<size_t>(sy) * screen_w + sx] != WHITE)
                    ++missing;
            }
    }
    return missing;
}

struct SwitchingServer {
    PrivateXServer x{DESKTOP_W, DESKTOP_H};
    bool ok = x.ok() && x.add_screen_mode(SPACE_W, SPACE_H);
};
}  // namespace

// The switched window stands at the screen's origin in its size, and the screen shows the
// whole title: its version text, below its lowest buttons, lies where the drawing space
// puts it. Before, the window kept the place it was centred at for the 1280 x 1024 desktop
// and the screen showed its top-left quarter.
TEST(SwitchedFullScreen, TheWindowCoversTheScreenAndTheWholeTitleShows) {
    SwitchingServer server;
    ASSERT_TRUE(server.ok) << "no Xvfb with RandR";
    ASSERT_EQ(server.x.screen_state(), DESKTOP);
    GameProcess game;
    const bool title = start_into_title(game);
    WindowPlace place;
    const bool placed = title && game_window_place(game, place);
    const std::string state = server.x.screen_state();
    const int missing = title ? version_pixels_missing(server.x, SPACE_W, SPACE_H) : -1;
    server.x.save_screen(kept_screenshots_folder() + "/switched_full_screen_title.png", SPACE_W, SPACE_H);
    const bool asked = title && ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(placed) << "no title, or no window shown";
    EXPECT_EQ(state, SWITCHED);
    EXPECT_EQ(place.x, 0);
    EXPECT_EQ(place.y, 0);
    EXPECT_EQ(place.width, SPACE_W);
    EXPECT_EQ(place.height, SPACE_H);
    EXPECT_EQ(missing, 0) << "pixels of \"" << TITLE_VERSION_TEXT << "\" not shown at (" << VERSION_X << ", "
                          << VERSION_Y << ")";
    expect_quit_when_asked(game, ended);
    EXPECT_EQ(server.x.screen_state(), DESKTOP);
}

// However the game ends while the screen is switched, the screen has its desktop mode
// again once the game has ended: the player's quit (the close button, SIGTERM) through the
// window's close, and the ends at once (the window destroyed from outside, the game's X
// client killed) from a connection of their own.
TEST(SwitchedFullScreen, HoweverTheGameEndsTheDesktopModeComesBack) {
    SwitchingServer server;
    ASSERT_TRUE(server.ok) << "no Xvfb with RandR";
    const struct {
        const char* way;
        bool (*end)(GameProcess&);
        const char* line;  // what the game's standard error tells, or null
    } ways[] = {
        {"the close button", [](GameProcess& g) { return ask_game_to_close(g); }, nullptr},
        {"SIGTERM", [](GameProcess& g) { return ::kill(g.pid, SIGTERM) == 0; }, nullptr},
        {"the window destroyed from outside", [](GameProcess& g) { return destroy_game_windows(g); },
         "the game ends\n"},
        {"the X client killed", [](GameProcess& g) { return kill_game_x_client(g); },
         "The connection to the X server is lost: the game ends\n"},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        GameProcess game;
        const bool title = start_into_title(game);
        const std::string switched = server.x.screen_state();
        const bool done = title && w.end(game);
        const bool ended = done && wait_for_game_end(game);
        const std::string after = server.x.screen_state();
        stop_game(game);
        SCOPED_TRACE("the game's standard error: " + game.errors);
        ASSERT_TRUE(title) << "the title never came";
        EXPECT_EQ(switched, SWITCHED);
        ASSERT_TRUE(done) << "the game's window was gone before the test could end it";
        ASSERT_TRUE(ended) << "still running";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
        if (w.line) {
            EXPECT_NE(game.errors.find(w.line), std::string::npos);
        }
        EXPECT_EQ(after, DESKTOP);
    }
}

// A drag from a program that quit mid-drag: SDL asks the source window, which is gone, for
// its types and answers its position. The errors are not about the game's window: their
// requests fail and the game plays on, then quits when asked, with the desktop mode back.
TEST(SwitchedFullScreen, ADragFromAProgramThatHasQuitLeavesTheGamePlaying) {
    SwitchingServer server;
    ASSERT_TRUE(server.ok) << "no Xvfb with RandR";
    GameProcess game;
    const bool title = start_into_title(game);
    const bool dragged = title && drag_from_a_program_gone(game);
    const bool played_on = dragged && wait_for_game_frame(game, game.frame + TITLE_FRAMES);
    const bool asked = played_on && ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(dragged) << "no title, or no window";
    ASSERT_TRUE(played_on) << "the game did not go on after the drag";
    expect_quit_when_asked(game, ended);
    EXPECT_NE(game.errors.find("the game goes on\n"), std::string::npos) << "the failed requests were not told";
    EXPECT_EQ(server.x.screen_state(), DESKTOP);
}

// The 800 x 600 mode taken off the output's list from outside while the game is in its
// window; FULL SCREEN then asks for the mode the video layer still lists, and the server
// refuses it. The game plays on full screen in the desktop's mode, the screen lit, and
// FULL SCREEN held across that change as a player holds it, one click on EXIT ends it.
TEST(SwitchedFullScreen, AModeTakenAwayFromOutsideLeavesTheGamePlaying) {
    SwitchingServer server;
    ASSERT_TRUE(server.ok) << "no Xvfb with RandR";
    constexpr int FULL_SCREEN_X = 660, FULL_SCREEN_Y = 460;  // the title's FULL SCREEN
    constexpr int EXIT_X = 560, EXIT_Y = 460;                // and its EXIT button
    GameProcess game;
    const bool title = start_into_title(game);
    const bool windowed = title && click_game_at(game, FULL_SCREEN_X, FULL_SCREEN_Y) &&
                          wait_for_game(game, "the window", [&] {
                              int w = 0, h = 0;
                              return game_window_size(game, w, h) && w == SPACE_W && h == SPACE_H &&
                                     server.x.screen_state() == DESKTOP;
                          });
    const bool taken = windowed && server.x.disallow_screen_mode(SPACE_W, SPACE_H);
    const bool back = taken && hold_button_across_window_change(game, FULL_SCREEN_X, FULL_SCREEN_Y, [&] {
        int w = 0, h = 0;
        return game_window_size(game, w, h) && w == DESKTOP_W && h == DESKTOP_H;
    });
    const bool played_on = back && wait_for_game_frame(game, game.frame + TITLE_FRAMES);
    const std::string state = server.x.screen_state();
    const bool asked = played_on && click_game_at(game, EXIT_X, EXIT_Y);
    const bool ended = asked && wait_for_game_end(game);
    stop_game(game);
    SCOPED_TRACE("the game's standard error: " + game.errors);
    ASSERT_TRUE(windowed) << "FULL SCREEN did not lead to the window";
    ASSERT_TRUE(taken) << "the mode could not be taken away";
    ASSERT_TRUE(back) << "FULL SCREEN did not lead back to full screen";
    ASSERT_TRUE(played_on) << "the game did not go on";
    EXPECT_EQ(state, DESKTOP);
    expect_quit_when_asked(game, ended);
}

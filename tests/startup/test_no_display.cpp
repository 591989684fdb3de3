// The real glint binary started where it has no display to show on: with no DISPLAY, a
// DISPLAY whose socket has no X server behind it, or a server that turns the game away.
// The game must not run on unseen: it
// writes one line on standard error, what is missing and what to do, or the display's
// name, SDL's text, whether a server is there and what to do, and ends at once with
// status 255. A
// driver that shows nothing named in SDL_VIDEODRIVER is taken as asked.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/display_socket.h"
#include "support/game_process.h"
#include "support/private_x_server.h"
#include "support/test_folder.h"

namespace {
constexpr int LINE_TIMEOUT_MS = GAME_STEP_LIMIT_MS;  // longest wait for the console line
constexpr int FIRST_FREE_DISPLAY = 4000;  // display numbers tried for ones of the test's own
constexpr int LAST_FREE_DISPLAY = 4099;
const std::string NO_X_DISPLAY_ADVICE = "): start Glint from a desktop session, or set DISPLAY to a running X server";
const std::string NO_SERVER_ADVICE = "): start its X server, or set DISPLAY to a running one";
const std::string TURNED_AWAY_ADVICE =
    "): the server turned Glint away: check that you may use it (XAUTHORITY), or set DISPLAY to another";
constexpr uint16_t ANY_ADDRESS = 0xffff;  // an authority entry's family that matches every host

// Writes an X authority file of one MIT-MAGIC-COOKIE-1 entry for any host and the display
// number given ("" for any), with the 16 bytes of cookie all of one value.
bool write_authority_file(const std::string& path, const std::string& number, uint8_t cookie) {
    std::string file;
    auto field = [&](const std::string& bytes) {
        file += static_cast<char>(bytes.size() >> 8);
        file += static_cast<char>(bytes.size() & 0xff);
        file += bytes;
    };
    file += static_cast<char>(ANY_ADDRESS >> 8);
    file += static_cast<char>(ANY_ADDRESS & 0xff);
    field("");
    field(number);
    field("MIT-MAGIC-COOKIE-1");
    field(std::string(16, static_cast<char>(cookie)));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << file;
    return static_cast<bool>(out.flush());
}
}  // namespace

TEST(NoDisplay, WithoutADisplayTheGameWritesOneLineWhyAndEndsWithStatus255) {
    DisplaySocket no_server, turning_away;
    ASSERT_TRUE(no_server.bind_free(FIRST_FREE_DISPLAY, LAST_FREE_DISPLAY)) << "no free display number";
    ASSERT_TRUE(turning_away.bind_free(no_server.number() + 1, LAST_FREE_DISPLAY)) << "no free display number";
    ASSERT_TRUE(turning_away.listen(true));
    // A real server that lets in only the holder of its cookie, and two clients without it.
    const std::string server_cookie = test_path("server.auth"), right_cookie = test_path("right.auth"),
                      no_cookie = test_path("none.auth"), wrong_cookie = test_path("wrong.auth");
    ASSERT_TRUE(write_authority_file(server_cookie, "", 0x5a));
    PrivateXServer refusing(800, 600, server_cookie);
    ASSERT_TRUE(refusing.ok()) << "no Xvfb";
    const std::string refusing_number = refusing.name().substr(1);
    ASSERT_TRUE(write_authority_file(right_cookie, refusing_number, 0x5a));
    ASSERT_TRUE(std::ofstream(no_cookie, std::ios::trunc).good());
    ASSERT_TRUE(write_authority_file(wrong_cookie, refusing_number, 0xa5));
    setenv("XAUTHORITY", right_cookie.c_str(), 1);
    Display* holder = XOpenDisplay(refusing.name().c_str());
    ASSERT_NE(holder, nullptr) << "the server turns its cookie's holder away too";
    XCloseDisplay(holder);
    const std::string socket_path = "/tmp/.X11-unix/X";
    const struct {
        const char* name;
        std::string display;    // the change to DISPLAY
        std::string more;       // a further change to the environment ("": none)
        std::string head;       // the start of the line
        std::string tail;       // its end; SDL's text between the two, where the head names a display
    } cases[] = {
        // No runtime folder either, as in a plain remote shell: SDL's Wayland driver, tried
        // there, has its library complain of it before the game's line.
        {"DISPLAY unset", "DISPLAY", "XDG_RUNTIME_DIR", "no video: no X display (DISPLAY is not set" + NO_X_DISPLAY_ADVICE, ""},
        {"DISPLAY empty", "DISPLAY=", "XDG_RUNTIME_DIR", "no video: no X display (DISPLAY is empty" + NO_X_DISPLAY_ADVICE, ""},
        {"no server", "DISPLAY=" + no_server.display(), "",
         "no video: cannot open X display \"" + no_server.display() + "\": ",
         " (no server: nothing listens at " + socket_path + std::to_string(no_server.number()) + NO_SERVER_ADVICE},
        {"a socket that closes each connection", "DISPLAY=" + turning_away.display(), "",
         "no video: cannot open X display \"" + turning_away.display() + "\": ",
         " (a server is there: @" + socket_path + std::to_string(turning_away.number()) + " takes connections" +
             TURNED_AWAY_ADVICE},
        {"a server that refuses a client without its cookie", "DISPLAY=" + refusing.name(), "XAUTHORITY=" + no_cookie,
         "no video: cannot open X display \"" + refusing.name() + "\": ",
          " (a server is there: @" + socket_path + refusing_number + " takes connections" + TURNED_AWAY_ADVICE},
        {"a server that refuses a wrong cookie", "DISPLAY=" + refusing.name(), "XAUTHORITY=" + wrong_cookie,
         "no video: cannot open X display \"" + refusing.name() + "\": ",
          " (a server is there: @" + socket_path + refusing_number + " takes connections" + TURNED_AWAY_ADVICE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> environment = {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
        if (!c.more.empty()) environment.push_back(c.more);
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, environment));
        const std::string console = read_game_first_line(game, LINE_TIMEOUT_MS);
        const auto start = std::chrono::steady_clock::now();
        const bool ended = wait_for_game_end(game);
        const long ms = static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::steady_clock::now() - start)
                                              .count());
        stop_game(game);

        SCOPED_TRACE("the game's standard error: " + game.errors);
        EXPECT_EQ(console, "Loading Glint. Please wait...\r\n");
        ASSERT_TRUE(ended) << "still running " << ms << " ms after its console line, with no display";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 255);
        // The line is the last thing written; where a display is named, Xlib may have
        // written its own before it. Where none is, the line is all.
        if (c.tail.empty()) {
            EXPECT_EQ(game.errors, c.head + "\n");
        }
        const size_t at = game.errors.rfind("no video: ");
        ASSERT_NE(at, std::string::npos) << "the error's text is not on standard error";
        EXPECT_EQ(game.errors.find("no video: "), at) << "more than one line of the game's own";
        ASSERT_EQ(game.errors.back(), '\n');
        const std::string line = game.errors.substr(at, game.errors.size() - 1 - at);
        ASSERT_EQ(line.find('\n'), std::string::npos) << "more than one line";
        ASSERT_EQ(line.rfind(c.head, 0), 0u) << line;
        ASSERT_GE(line.size(), c.head.size() + c.tail.size()) << line;
        EXPECT_EQ(line.substr(line.size() - c.tail.size()), c.tail) << line;
        if (!c.tail.empty()) {
            EXPECT_GT(line.size(), c.head.size() + c.tail.size()) << "no SDL text: " << line;
        }
    }
    EXPECT_GE(turning_away.closed(), 1) << "the game never connected to the display's socket";
}

// The off-screen driver asked for by name is the display the player wants, whatever
// DISPLAY says: the game runs on it to its title, where a termination signal ends it the
// normal way (status 0).
TEST(NoDisplay, AnUnseenVideoDriverNamedInSdlVideodriverIsTaken) {
    DisplaySocket no_server;
    ASSERT_TRUE(no_server.bind_free(FIRST_FREE_DISPLAY, LAST_FREE_DISPLAY)) << "no free display number";
    const struct {
        const char* name;
        std::string display;  // the change to DISPLAY
    } cases[] = {
        {"DISPLAY unset", "DISPLAY"},
        {"DISPLAY naming no server", "DISPLAY=" + no_server.display()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game;
        ASSERT_TRUE(start_game_copy(game, GLINT_BINARY_PATH, {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"}));
        const std::string line = read_game_first_line(game, LINE_TIMEOUT_MS);
        const bool title = wait_for_game_screen(game, "title");
        const bool ended_early = game.ended;
        if (!ended_early) kill(game.pid, SIGTERM);
        const bool ended = wait_for_game_end(game);
        stop_game(game);

        SCOPED_TRACE("the game's standard error: " + game.errors);
        EXPECT_EQ(line, "Loading Glint. Please wait...\r\n");
        ASSERT_TRUE(title) << "no title: " << game_progress_summary(game);
        ASSERT_FALSE(ended_early) << "ended by itself, status " << WEXITSTATUS(game.status);
        ASSERT_TRUE(ended) << "did not end after the termination signal";
        ASSERT_TRUE(WIFEXITED(game.status)) << "ended by signal " << WTERMSIG(game.status);
        EXPECT_EQ(WEXITSTATUS(game.status), 0);
        EXPECT_EQ(game.errors.find("no video: "), std::string::npos);
    }
}

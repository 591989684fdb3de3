// The real glint binary driven from outside, as a player would: a copy started in a fresh
// folder of its own (so its save files land there), its window found on the X display
// (the tests run under xvfb-run), clicks sent to the window at points of the 800 x 600
// drawing space (mapped through the window's letterbox), and its window asked to close the
// way a window manager does.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

struct GameProcess {
    pid_t pid = -1;
    std::string folder;    // the game's own folder, removed by stop_game
    std::string errors;    // its standard error, read by stop_game
    int status = 0;        // as waitpid gave it, once ended
    bool ended = false;
    int out_fd = -1;       // the read end of its standard output
};

// Copies the binary at binary_path into a new folder and starts it there (from the root
// folder, so it must move to its own), its standard output on a pipe. Its environment is
// the test's, changed by environment_changes: "NAME=value" sets a variable, "NAME" alone
// removes it.
bool start_game_copy(GameProcess& game, const std::string& binary_path,
                     const std::vector<std::string>& environment_changes = {});
// Its standard output up to and with the first LF, waiting at most timeout_ms.
std::string read_game_first_line(GameProcess& game, int timeout_ms);
// Its working directory as the system reports it.
std::string game_working_directory(const GameProcess& game);
// True once the game has a window on the display.
bool game_window_shown(const GameProcess& game);
// The size of the game's shown window; false when it has none.
bool game_window_size(const GameProcess& game, int& width, int& height);
// Moves the pointer to (x, y) of the drawing space, presses the left button, holds it
// hold_ms and releases it there. False when the game has no window.
bool click_game_at(const GameProcess& game, int x, int y, int hold_ms = 120);
// Sends WM_DELETE_WINDOW to the game's windows; false when it has none.
bool ask_game_to_close(const GameProcess& game);
// Ends the game's windows from another client, not through a window manager: destroys
// them (XDestroyWindow), or kills the game's connection to the X server as xkill does
// (XKillClient). False when it has no window.
bool destroy_game_windows(const GameProcess& game);
bool kill_game_x_client(const GameProcess& game);
// Waits up to timeout_ms for the game to end; true when it did.
bool wait_for_game_end(GameProcess& game, int timeout_ms);
// Ends the game if it still runs, keeps its standard error and removes its folder.
void stop_game(GameProcess& game);
// The game's folder + name.
std::string game_file(const GameProcess& game, const std::string& name);

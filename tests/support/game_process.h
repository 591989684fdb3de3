// The real glint binary driven from outside, as a player would: a copy started in a fresh
// folder of its own (so its save files land there), its window found on the X display
// (the tests run under xvfb-run), clicks sent to the window at points of the 800 x 600
// drawing space (mapped through the window's letterbox), and its window asked to close the
// way a window manager does.
//
// The copy reports each frame it presents on a pipe (startup/progress_report.h): the tests
// wait for what the program has done (a screen reached, a number of frames presented, a
// window, a file, its end), never for a fixed time. Each wait has a last-guard limit long
// enough for the sanitizer build on two busy cores; when it runs out, the wait prints
// what it saw.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The longest wait for one step of the program (its start to the title, a screen after a
// click, its end): the plain build needs a few seconds at most.
constexpr int GAME_STEP_LIMIT_MS = 120000;

struct GameProcess {
    pid_t pid = -1;
    std::string folder;    // the game's own folder, removed by stop_game
    std::string errors;    // its standard error, read by stop_game
    int status = 0;        // as waitpid gave it, once ended
    bool ended = false;
    int out_fd = -1;       // the read end of its standard output
    int progress_fd = -1;  // the read end of its progress report
    int64_t frame = -1;    // the last frame it reported, -1 before the first
    std::string screen;    // the screen of that frame ("start", "title", "game")
    std::string screens;   // every screen change seen: "start@1 title@212 ..."
    bool report_ended = false;  // the report's pipe closed (the program ended)
    std::string pending;   // a report line not yet whole
};

// Copies the binary at binary_path into a new folder and starts it there (from the root
// folder, so it must move to its own), its standard output on a pipe and its progress
// reports on another. Its environment is the test's, changed by environment_changes:
// "NAME=value" sets a variable, "NAME" alone removes it.
bool start_game_copy(GameProcess& game, const std::string& binary_path,
                     const std::vector<std::string>& environment_changes = {});
// How a copy is started beyond start_game_copy's environment changes: standard streams it
// finds closed when it starts (numbers 0 to 2), an address-space limit (RLIMIT_AS) set
// for it alone before it runs, and the one CPU it may run on.
struct GameLaunch {
    std::vector<std::string> environment_changes;
    std::vector<int> closed_streams;
    uint64_t address_space_bytes = 0;  // 0: no limit
    int cpu = -1;                      // -1: the test's own CPUs
};
// The last CPU the test itself may run on, for a copy kept to one.
int last_allowed_cpu();
bool start_game_copy(GameProcess& game, const std::string& binary_path, const GameLaunch& launch);
// The game's address space now and at its largest, in bytes (VmSize and VmPeak); false
// once it has ended.
bool game_address_space(const GameProcess& game, uint64_t& now, uint64_t& peak);
// start_game_copy, then waits for its window.
bool start_game_until_window(GameProcess& game, const std::string& binary_path,
                             const std::vector<std::string>& environment_changes = {});
// Its standard output up to and with the first LF, waiting at most timeout_ms.
std::string read_game_first_line(GameProcess& game, int timeout_ms);
// Its working directory as the system reports it.
std::string game_working_directory(const GameProcess& game);
// True once the game has a window on the display.
bool game_window_shown(const GameProcess& game);
// The size of the game's shown window; false when it has none.
bool game_window_size(const GameProcess& game, int& width, int& height);
// Where the game's shown window lies on the screen, and its size.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
};
bool game_window_place(const GameProcess& game, WindowPlace& place);

// Reads what the game reported since the last look, waiting at most wait_ms for a line;
// notes the game's end. True while the game runs.
bool poll_game_progress(GameProcess& game, int wait_ms);
// Waits until done() holds, looking again at each report and at least every 100 ms,
// for at most limit_ms. When the limit runs out or the game ends first, prints to the
// standard error what it waited for (what) and what it saw; false then.
bool wait_for_game(GameProcess& game, const std::string& what, const std::function<bool()>& done,
                   int limit_ms = GAME_STEP_LIMIT_MS);
// Waits until the game's last reported frame is one of screen, or one numbered frame or
// later.
bool wait_for_game_screen(GameProcess& game, const std::string& screen, int limit_ms = GAME_STEP_LIMIT_MS);
bool wait_for_game_frame(GameProcess& game, int64_t frame, int limit_ms = GAME_STEP_LIMIT_MS);
// Waits for the game's window on the display (mapped, with its size known).
bool wait_for_game_window(GameProcess& game, int limit_ms = GAME_STEP_LIMIT_MS);
// What the game has shown so far: its last frame and screen, its screens, whether it runs.
std::string game_progress_summary(const GameProcess& game);

// The clicks and drags are events sent to the game's windows, not the X server's own
// pointer. That pointer still crosses into the game's window whenever a window above it at
// the pointer comes or goes, and the crossing moves the game's mouse to where the pointer
// is, over a press or a release sent just before: a test that clicks runs on an X server
// of its own (PrivateXServer), where no other test's windows come and go.
//
// Moves the pointer to (x, y) of the drawing space and presses the left button; releases
// it once the game has presented two frames since the press reached it and hold_ms have
// passed, so the press and the release land in frames of their own however slowly the
// game runs; returns once the game has presented two frames after the release. False when
// the game has no window.
bool click_game_at(GameProcess& game, int x, int y, int hold_ms = 120);
// The same click, its press coming with the window's gaining the input focus, as when a
// player clicks the game's window while another had the focus.
bool click_game_gaining_focus(GameProcess& game, int x, int y);
// A press held across the window change it makes, as a player holds it: the left button
// goes down at (x, y) of the drawing space (or the key, by its X keysym, while the pointer
// stays where it is), and once changed() holds (the window the press went to gone, another
// in its place) the release goes to the window that is gone, where a player's release then
// lands: nowhere. False, having printed what it saw, when the game has no window or the
// change never came.
bool hold_button_across_window_change(GameProcess& game, int x, int y, const std::function<bool()>& changed);
bool hold_key_across_window_change(GameProcess& game, unsigned long keysym, const std::function<bool()>& changed);
// A key typed on the game's window: its press, two frames, its release, two frames.
bool type_game_key(GameProcess& game, unsigned long keysym);
// A stroke as a player paints it: the pointer goes to the first point of the drawing
// space, the button goes down, the pointer goes to each further point in turn and the
// button comes up over the last; every step waits until the game has presented two frames
// since it reached it, so each lands in a frame of its own. False when the game has no
// window.
bool drag_game_through(GameProcess& game, const std::vector<std::pair<int, int>>& points);
// The 800 x 600 drawing space as the game's shown window holds it now, each pixel read
// where it lies on the window (through its letterbox), as 0xRRGGBB, top row first; empty
// when the game has no shown window or its pixels cannot be read as 24-bit colour.
std::vector<uint32_t> game_window_picture(const GameProcess& game);
// Sends WM_DELETE_WINDOW to the game's windows; false when it has none.
bool ask_game_to_close(const GameProcess& game);
// Ends the game's windows from another client, not through a window manager: destroys
// them (XDestroyWindow), or kills the game's connection to the X server as xkill does
// (XKillClient). False when it has no window.
bool destroy_game_windows(const GameProcess& game);
// The same on a connection the test holds (an X server at its client limit takes no new one).
struct _XDisplay;
bool destroy_game_windows(const GameProcess& game, _XDisplay* on);
bool kill_game_x_client(const GameProcess& game);
// A drag from a program that quit mid-drag: XdndEnter and XdndPosition to the game's
// windows, naming as their source a window that is gone. False when it has no window.
bool drag_from_a_program_gone(const GameProcess& game);
// Waits up to timeout_ms for the game to end; true when it did.
bool wait_for_game_end(GameProcess& game, int timeout_ms = GAME_STEP_LIMIT_MS);
// Ends the game if it still runs, keeps its standard error and removes its folder.
void stop_game(GameProcess& game);
// The game's folder + name.
std::string game_file(const GameProcess& game, const std::string& name);

// Waits for the title, presses Start (at 400, 400) once and waits for the game screen,
// which comes after the title's exit fade of about 200 frames. The title takes a press from
// its first frame on. False, having printed what it saw, when either screen never came.
bool press_start_into_game(GameProcess& game);

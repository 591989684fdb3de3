/*
 * Runs a copy of the game binary in a temporary folder, follows it through a pipe on which it
 * reports frames and screens, and drives it with X events sent to the windows that carry its
 * process id. A GameProcess holds the shared state: start_game_copy sets the pid and the pipe
 * ends, poll_game_progress updates the frame, the screen and the end, and the waits are built on
 * that. Input functions send an event and then wait for frames, so the game has time to act on it.
 * stop_game comes last: it reaps the game, collects its standard error and removes the folder.
 */
#include "support/game_process.h"

// Xlib's macros (None, Bool) would break other headers: it comes last.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/video/letterbox.h"
#include "support/test_folder.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Tells the game the descriptor number on which to write its report.
constexpr const char* PROGRESS_FD_VARIABLE = "GLINT_PROGRESS_FD";
constexpr int LOOK_PERIOD_MS = 100;  // the longest a wait goes without looking again

int ms_since(Clock::time_point start) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Takes the whole lines of the report read so far.
void take_report_lines(GameProcess& game) {
    size_t end;
    // A line cut off by the end of a read stays in pending until the rest of it arrives.
    while ((end = game.pending.find('\n')) != std::string::npos) {
        const std::string line = game.pending.substr(0, end);
        game.pending.erase(0, end + 1);
        const size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        game.frame = std::atoll(line.c_str());
        const std::string screen = line.substr(space + 1);
        // Only a change of screen is added to the history. The lines "12 title", "13 title" and
        // "40 game" leave frame at 40 and screens at "title@12 game@40".
        if (screen != game.screen) {
            if (!game.screens.empty()) game.screens += ' ';
            game.screens += screen + "@" + std::to_string(game.frame);
            game.screen = screen;
        }
    }
}

// Notes the game's end once it has ended.
void look_for_end(GameProcess& game) {
    // Once the game is reaped its pid may belong to another process, so waitpid is not called
    // again and the status is kept. WNOHANG gives 0 while the game runs, which leaves ended false.
    if (!game.ended && game.pid > 0) game.ended = waitpid(game.pid, &game.status, WNOHANG) == game.pid;
}

// Other tests make and drop windows on the same server all the time: a window that is
// gone by the time it is asked about is no error here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Adds to out the windows whose _NET_WM_PID is pid, from w down through the whole tree. The walk
// goes below the root's own children because a window manager may put a program's window inside a
// frame window.
void find_windows_of(Display* dpy, Window w, long pid, std::vector<Window>& out) {
    // With True the atom is looked up but not created: None means that no client has used the name
    // on this server, so no window can carry it.
    Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pid_atom != None) {
        Atom type;
        int format;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n,
                               &after, &data) == Success &&
            data) {
            // Xlib hands over format 32 items as longs, even where a long has 64 bits, hence the
            // read through unsigned long.
            if (n == 1 && format == 32 &&
                *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid))
                out.push_back(w);
            XFree(data);
        }
    }
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) find_windows_of(dpy, children[i], pid, out);
        if (children) XFree(children);
    }
}

// One connection to the display for the length of one operation.
struct XSession {
    Display* dpy = nullptr;
    std::vector<Window> windows;
    // The error handler is set before the search, as Xlib's default one ends the process when a
    // window vanishes between being listed and being asked about.
    explicit XSession(pid_t pid) {
        XSetErrorHandler(ignore_x_errors);
        dpy = XOpenDisplay(nullptr);
        if (dpy) find_windows_of(dpy, DefaultRootWindow(dpy), pid, windows);
    }
    ~XSession() {
        if (dpy) XCloseDisplay(dpy);
    }
    // False both when the display cannot be opened and when the game has no window yet.
    bool ok() const { return dpy && !windows.empty(); }
};

void send_button(Display* dpy, Window w, int type, int wx, int wy) {
    XEvent e{};
    e.xbutton.type = type;
    e.xbutton.display = dpy;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(dpy);
    e.xbutton.subwindow = None;
    e.xbutton.time = CurrentTime;
    e.xbutton.x = wx;
    e.xbutton.y = wy;
    e.xbutton.x_root = wx;
    e.xbutton.y_root = wy;
    e.xbutton.same_screen = True;
    e.xbutton.button = Button1;
    // The state field tells which buttons were down just before the event, so only a release
    // carries Button1Mask.
    e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(dpy, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
}

// The window gains the input focus (from another window, as the focus follows the pointer
// or a window manager gives it).
void send_focus_in(Display* dpy, Window w) {
    XEvent e{};
    e.xfocus.type = FocusIn;
    e.xfocus.display = dpy;
    e.xfocus.window = w;
    e.xfocus.mode = NotifyNormal;
    e.xfocus.detail = NotifyAncestor;
    XSendEvent(dpy, w, True, FocusChangeMask, &e);
}

void send_motion(Display* dpy, Window w, int wx, int wy) {
    XEvent e{};
    e.xmotion.type = MotionNotify;
    e.xmotion.display = dpy;
    e.xmotion.window = w;
    e.xmotion.root = DefaultRootWindow(dpy);
    e.xmotion.subwindow = None;
    e.xmotion.time = CurrentTime;
    e.xmotion.x = wx;
    e.xmotion.y = wy;
    e.xmotion.x_root = wx;
    e.xmotion.y_root = wy;
    e.xmotion.same_screen = True;
    XSendEvent(dpy, w, True, PointerMotionMask, &e);
}

void send_key(Display* dpy, Window w, int type, unsigned long keysym) {
    XEvent e{};
    e.xkey.type = type;
    e.xkey.display = dpy;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(dpy);
    e.xkey.subwindow = None;
    e.xkey.time = CurrentTime;
    e.xkey.same_screen = True;
    // Events carry key codes, not symbols, and the code for a symbol depends on the server's
    // keyboard mapping.
    e.xkey.keycode = XKeysymToKeycode(dpy, static_cast<KeySym>(keysym));
    XSendEvent(dpy, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
}

// The test's environment with the changes made (see start_game_copy).
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        // A change "NAME=value" replaces the variable, and a bare "NAME" only removes it: without
        // a '=' substr takes the whole text as the name.
        const std::string name = change.substr(0, change.find('='));
        // The '=' is part of the comparison, so a change to HOME leaves HOMEPAGE=x alone.
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}
}  // namespace

bool start_game_copy(GameProcess& game, const std::string& binary_path,
                     const std::vector<std::string>& environment_changes) {
    GameLaunch launch;
    launch.environment_changes = environment_changes;
    return start_game_copy(game, binary_path, launch);
}

// Copies the binary to a new folder, forks, and executes the copy with its output, its errors and
// its report redirected. True means that the fork worked; a failure in the child shows later as
// its exit status: 120 for the working directory, 121 for the exec, 122 for the memory limit and
// 123 for the processor.
bool start_game_copy(GameProcess& game, const std::string& binary_path, const GameLaunch& launch) {
    std::string pattern = test_path("game_XXXXXX");
    // mkdtemp writes the name it chose over the X's, so it needs the string's own buffer.
    const char* made = mkdtemp(pattern.data());
    if (!made) return false;
    // Noted before the copy is made, so that stop_game can remove the folder even when a later
    // step fails.
    game.folder = made;
    std::error_code err;
    fs::copy_file(binary_path, fs::path(game.folder) / "glint", err);
    if (err) return false;
    const std::string exe = (fs::path(game.folder) / "glint").string();
    const std::string err_path = (fs::path(game.folder) / "stderr.txt").string();
    int out[2], progress[2];
    if (pipe(out) != 0) return false;
    // Both ends close on an exec, so other programs the test starts do not hold the report open.
    // The child lifts this for the end it writes to.
    if (pipe2(progress, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    // The environment is made before the fork: the child only calls what is safe there.
    std::vector<std::string> changes = launch.environment_changes;
    // The number holds in the child too, since a fork keeps descriptor numbers.
    changes.push_back(std::string(PROGRESS_FD_VARIABLE) + "=" + std::to_string(progress[1]));
    std::vector<std::string> env_text = environment_with(changes);
    std::vector<char*> env;
    // These pointers lead into the strings of env_text, which must stay unchanged and alive until
    // the exec.
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
        if (chdir("/") != 0) _exit(120);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err_fd >= 0) dup2(err_fd, STDERR_FILENO);
        fcntl(progress[1], F_SETFD, 0);  // the one end the game keeps
        // Comes after the redirections, so a stream the launch wants closed is really closed when
        // the game starts.
        for (int fd : launch.closed_streams) close(fd);
        if (launch.address_space_bytes > 0) {
            // The soft and the hard limit are the same, so an ordinary process cannot raise its
            // limit again. Limits outlast the exec and so hold for the game.
            const rlimit limit{launch.address_space_bytes, launch.address_space_bytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(122);
        }
        if (launch.cpu >= 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(launch.cpu, &one);
            if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(123);
        }
        char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
        execve(exe.c_str(), argv, env.data());
        _exit(121);
    }
    // The parent gives up its copies of the write ends; with them open, its reads would not see
    // the end of either pipe after the game has gone.
    close(out[1]);
    close(progress[1]);
    game.out_fd = out[0];
    game.progress_fd = progress[0];
    game.pid = pid;
    return true;
}

int last_allowed_cpu() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    // Searches downwards, so the highest processor this process may run on is returned.
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu)
        if (CPU_ISSET(cpu, &allowed)) return cpu;
    return 0;
}

std::string read_game_first_line(GameProcess& game, int timeout_ms) {
    std::string line;
    const auto start = Clock::now();
    // Ends at a line break, at the time limit, or when the output closes. Each turn waits 100 ms
    // at most, so the report pipe is emptied regularly.
    while (line.find('\n') == std::string::npos && ms_since(start) < timeout_ms) {
        poll_game_progress(game, 0);  // the report keeps flowing meanwhile
        pollfd p{game.out_fd, POLLIN, 0};
        if (poll(&p, 1, LOOK_PERIOD_MS) <= 0) continue;
        char buf[256];
        ssize_t n = read(game.out_fd, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    // Without a line break find gives npos, and npos + 1 is 0, so an unfinished line comes back as
    // an empty string. "ready\nmore" gives "ready\n", and the rest is dropped.
    return line.substr(0, line.find('\n') + 1);
}

std::string game_working_directory(const GameProcess& game) {
    // The kernel shows a process's working directory as this link; an empty result means that it
    // could not be read.
    std::error_code err;
    fs::path cwd = fs::read_symlink("/proc/" + std::to_string(game.pid) + "/cwd", err);
    return err ? std::string() : cwd.string();
}

bool game_window_shown(const GameProcess& game) { return XSession(game.pid).ok(); }

bool game_address_space(const GameProcess& game, uint64_t& now, uint64_t& peak) {
    // After the reaping, the pid in /proc may be that of another process.
    if (game.ended) return false;
    std::ifstream status("/proc/" + std::to_string(game.pid) + "/status");
    std::string line;
    bool got_now = false, got_peak = false;
    while (std::getline(status, line)) {
        // "VmPeak:   1412224 kB"
        const uint64_t kb = std::strtoull(line.c_str() + std::min(line.size(), size_t(7)), nullptr, 10);
        if (line.rfind("VmSize:", 0) == 0) now = kb * 1024, got_now = true;
        if (line.rfind("VmPeak:", 0) == 0) peak = kb * 1024, got_peak = true;
    }
    return got_now && got_peak;
}

bool game_window_place(const GameProcess& game, WindowPlace& place) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    for (Window w : x11.windows) {
        XWindowAttributes a;
        Window child;
        // The translation gives the place on the root window, where the position in the attributes
        // is relative to the parent, perhaps a window manager's frame. The first window that is
        // viewable and can be translated decides.
        if (!XGetWindowAttributes(x11.dpy, w, &a) || a.map_state != IsViewable ||
            !XTranslateCoordinates(x11.dpy, w, a.root, 0, 0, &place.x, &place.y, &child))
            continue;
        place.width = a.width;
        place.height = a.height;
        return true;
    }
    return false;
}

bool game_window_size(const GameProcess& game, int& width, int& height) {
    WindowPlace place;
    if (!game_window_place(game, place)) return false;
    width = place.width;
    height = place.height;
    return true;
}

// Reads what the report holds, waiting up to wait_ms for something to come, and looks for the
// game's end before and after. Returns whether the game is still running.
bool poll_game_progress(GameProcess& game, int wait_ms) {
    look_for_end(game);
    if (game.progress_fd >= 0 && !game.report_ended) {
        pollfd p{game.progress_fd, POLLIN, 0};
        if (poll(&p, 1, wait_ms) > 0) {
            // Everything the pipe holds: the last line read is the game's latest frame.
            char buf[4096];
            for (;;) {
                const ssize_t n = read(game.progress_fd, buf, sizeof buf);
                if (n < 0 && errno == EINTR) continue;
                // Remembered because a closed pipe counts as ready at once: polling it further
                // would turn the callers' waits into busy loops.
                if (n == 0) game.report_ended = true;
                if (n <= 0) break;
                game.pending.append(buf, static_cast<size_t>(n));
                // The next read would block on an empty pipe, so it is made only when more is
                // there.
                pollfd more{game.progress_fd, POLLIN, 0};
                if (poll(&more, 1, 0) <= 0) break;
            }
            take_report_lines(game);
        }
    } else if (wait_ms > 0) {
        // With no report left to wait on, a sleep takes its place, capped so that the game's end
        // is still noticed within about 100 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(wait_ms, LOOK_PERIOD_MS)));
    }
    look_for_end(game);
    return !game.ended;
}

std::string game_progress_summary(const GameProcess& game) {
    std::string s = "last frame " + std::to_string(game.frame) + " (" +
                    (game.screen.empty() ? std::string("none reported") : game.screen) + "); screens: " +
                    (game.screens.empty() ? std::string("-") : game.screens) + "; window: " +
                    (game.ended ? "-" : game_window_shown(game) ? "shown" : "none") + "; ";
    if (!game.ended) return s + "still running";
    if (WIFEXITED(game.status)) return s + "ended with status " + std::to_string(WEXITSTATUS(game.status));
    return s + "ended by signal " + std::to_string(WTERMSIG(game.status));
}

bool wait_for_game(GameProcess& game, const std::string& what, const std::function<bool()>& done,
                   int limit_ms) {
    const auto start = Clock::now();
    for (;;) {
        poll_game_progress(game, 0);
        // Tested before the game's end, so a condition met by the last report still counts, and so
        // that waiting for the end itself can succeed. With a limit of 0 the condition is still
        // tried once.
        if (done()) return true;
        if (game.ended || ms_since(start) >= limit_ms) break;
        poll_game_progress(game, LOOK_PERIOD_MS);
    }
    std::fprintf(stderr, "game_process: no %s after %d ms: %s\n", what.c_str(), ms_since(start),
                 game_progress_summary(game).c_str());
    return false;
}

bool wait_for_game_screen(GameProcess& game, const std::string& screen, int limit_ms) {
    // Compares the latest screen read, not the history: a screen that came and went within a
    // single read does not satisfy the wait.
    return wait_for_game(game, "frame of the " + screen + " screen", [&] { return game.screen == screen; },
                         limit_ms);
}

bool wait_for_game_frame(GameProcess& game, int64_t frame, int limit_ms) {
    // Uses >= because one poll may take in many lines, and the exact frame asked for may be passed
    // over.
    return wait_for_game(game, "frame " + std::to_string(frame), [&] { return game.frame >= frame; }, limit_ms);
}

bool wait_for_game_window(GameProcess& game, int limit_ms) {
    int w = 0, h = 0;
    // Asks for a viewable window with a size, which is stricter than game_window_shown: that
    // accepts a window not yet mapped.
    return wait_for_game(game, "window", [&] { return game_window_size(game, w, h); }, limit_ms);
}

namespace {
enum class Button { none, press, release, press_gaining_focus };

// Sends a move to (x, y) of the drawing space to every window of the game, then the
// button's press or release there if asked, and waits until the X server has passed it on.
bool send_pointer(const GameProcess& game, int x, int y, Button button) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    for (Window w : x11.windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x11.dpy, w, &a)) continue;
        int wx = 0, wy = 0;
        // Each window is mapped by its own current size, so callers can give points in the 800 by
        // 600 drawing space however the window is scaled.
        space_to_screen(letterbox_for(a.width, a.height, 800, 600), 800, 600, x, y, wx, wy);
        // The move goes first, so the pointer is already in place when the press or release
        // arrives.
        send_motion(x11.dpy, w, wx, wy);
        if (button == Button::press_gaining_focus) send_focus_in(x11.dpy, w);
        if (button != Button::none)
            send_button(x11.dpy, w, button == Button::release ? ButtonRelease : ButtonPress, wx, wy);
    }
    // Waits for the server to handle the requests, so that frames counted from here on come after
    // the events were sent.
    XSync(x11.dpy, False);
    return true;
}

// Waits until the game has presented two frames after now: the first may have taken its
// events before what was just sent reached it, the second took them.
void wait_two_frames(GameProcess& game, int min_ms) {
    const auto start = Clock::now();
    poll_game_progress(game, 0);
    const int64_t seen = game.frame;
    if (seen < 0) {
        // No report (a binary without it): the hold alone.
        std::this_thread::sleep_for(std::chrono::milliseconds(min_ms));
        return;
    }
    // If the last frame seen is 41, this waits for frame 43 and for min_ms to have passed,
    // whichever comes later.
    wait_for_game(game, "two frames after a click's half",
                  [&] { return game.frame >= seen + 2 && ms_since(start) >= min_ms; });
}

// The press (the window gaining the focus with it, if asked), held for two frames and
// hold_ms, then the release; returns once two frames have followed it.
bool click(GameProcess& game, int x, int y, int hold_ms, bool gaining_focus) {
    if (!send_pointer(game, x, y, gaining_focus ? Button::press_gaining_focus : Button::press)) return false;
    wait_two_frames(game, hold_ms);
    // Sent even if the wait before it failed, so the game is not left with the button held down.
    const bool released = send_pointer(game, x, y, Button::release);
    wait_two_frames(game, 0);
    return released;
}
}  // namespace

namespace {
// Sends a key's press or release to every window of the game; the windows it went to.
std::vector<Window> send_key_to_game(const GameProcess& game, unsigned long keysym, int type) {
    XSession x11(game.pid);
    if (!x11.ok()) return {};
    for (Window w : x11.windows) send_key(x11.dpy, w, type, keysym);
    XSync(x11.dpy, False);
    // The window numbers remain usable after this connection closes, as they belong to the game's
    // own connection. An empty list tells the callers that nothing was sent.
    return x11.windows;
}

// The game's windows now.
std::vector<Window> game_windows(const GameProcess& game) { return XSession(game.pid).windows; }

// What release() sends to the windows given, each gone by now: the server refuses it, as
// it drops a player's release whose window has gone.
void send_to_gone_windows(const std::vector<Window>& windows, const std::function<void(Display*, Window)>& release) {
    // Set here as well, since no XSession may have done so and these sends are expected to fail:
    // the default handler would end the test at the first missing window.
    XSetErrorHandler(ignore_x_errors);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return;
    for (Window w : windows) release(dpy, w);
    // Brings in the errors of the sends before the connection is closed.
    XSync(dpy, False);
    XCloseDisplay(dpy);
}

// Waits for the window change that the press sent to windows made, then sends the release
// there.
bool release_after_change(GameProcess& game, const std::vector<Window>& windows, const std::function<bool()>& changed,
                          const std::function<void(Display*, Window)>& release) {
    if (windows.empty()) {
        std::fprintf(stderr, "game_process: no window to hold a press on: %s\n", game_progress_summary(game).c_str());
        return false;
    }
    const bool came = wait_for_game(game, "window change while the press is held", [&] {
        const std::vector<Window> now = game_windows(game);
        // The change counts once the game has a window again, none of its windows is one that got
        // the press, and the caller's own condition holds. That condition is asked last, so it
        // runs only when the windows have been replaced.
        return !now.empty() && std::none_of(now.begin(), now.end(), [&](Window w) {
            return std::find(windows.begin(), windows.end(), w) != windows.end();
        }) && changed();
    });
    // Sent even when the change did not come, so the press does not stay held for what the test
    // does next.
    send_to_gone_windows(windows, release);
    wait_two_frames(game, 0);
    return came;
}
}  // namespace

bool hold_button_across_window_change(GameProcess& game, int x, int y, const std::function<bool()>& changed) {
    // Listed before the press, because the press may itself make the game replace its windows.
    const std::vector<Window> windows = game_windows(game);
    // The empty list makes release_after_change report the failure and return before it would call
    // the null release.
    if (!send_pointer(game, x, y, Button::press)) return release_after_change(game, {}, changed, nullptr);
    return release_after_change(game, windows, changed,
                                [](Display* dpy, Window w) { send_button(dpy, w, ButtonRelease, 0, 0); });
}

bool hold_key_across_window_change(GameProcess& game, unsigned long keysym, const std::function<bool()>& changed) {
    // The release later goes to exactly the windows that got this press.
    const std::vector<Window> windows = send_key_to_game(game, keysym, KeyPress);
    return release_after_change(game, windows, changed,
                                [keysym](Display* dpy, Window w) { send_key(dpy, w, KeyRelease, keysym); });
}

bool type_game_key(GameProcess& game, unsigned long keysym) {
    if (send_key_to_game(game, keysym, KeyPress).empty()) return false;
    // The key stays down for two frames, so a game that looks at its keys once a frame has time to
    // see it held.
    wait_two_frames(game, 0);
    const bool released = !send_key_to_game(game, keysym, KeyRelease).empty();
    wait_two_frames(game, 0);
    return released;
}

bool click_game_at(GameProcess& game, int x, int y, int hold_ms) { return click(game, x, y, hold_ms, false); }

bool click_game_gaining_focus(GameProcess& game, int x, int y) { return click(game, x, y, 120, true); }

// Moves to the first point, presses there, passes through the others and releases at the last. A
// single point gives a press and a release in the same place.
bool drag_game_through(GameProcess& game, const std::vector<std::pair<int, int>>& points) {
    if (points.empty()) return false;
    auto move_to = [&](int x, int y) { return send_pointer(game, x, y, Button::none); };
    if (!move_to(points.front().first, points.front().second)) return false;
    wait_two_frames(game, 0);
    if (!send_pointer(game, points.front().first, points.front().second, Button::press)) return false;
    wait_two_frames(game, 0);
    for (size_t i = 1; i < points.size(); ++i) {
        if (!move_to(points[i].first, points[i].second)) return false;
        // Waiting at every point lets the game handle the moves one by one, instead of finding
        // several of them in one frame.
        wait_two_frames(game, 0);
    }
    const bool released = send_pointer(game, points.back().first, points.back().second, Button::release);
    wait_two_frames(game, 0);
    return released;
}

// Returns 800 * 600 pixels as 0xRRGGBB, row by row from the top, or an empty list if no window
// could be read. The picture is sampled at the drawing space's points, so its size does not depend
// on the window's.
std::vector<uint32_t> game_window_picture(const GameProcess& game) {
    std::vector<uint32_t> picture;
    XSession x11(game.pid);
    if (!x11.ok()) return picture;
    for (Window w : x11.windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x11.dpy, w, &a) || a.map_state != IsViewable) continue;
        // Only this channel layout lets a pixel value be used as 0xRRGGBB without conversion;
        // windows with another one are passed over.
        if (a.depth < 24 || !a.visual || a.visual->red_mask != 0xff0000 || a.visual->green_mask != 0xff00 ||
            a.visual->blue_mask != 0xff)
            continue;
        XImage* img = XGetImage(x11.dpy, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!img) continue;
        const Letterbox box = letterbox_for(a.width, a.height, 800, 600);
        picture.resize(800 * 600);
        for (int y = 0; y < 600; ++y) {
            for (int x = 0; x < 800; ++x) {
                int wx = 0, wy = 0;
                space_to_screen(box, 800, 600, x, y, wx, wy);
                // Rounding or a very small window may put a point outside the image, where
                // XGetPixel must not read.
                wx = std::clamp(wx, 0, a.width - 1);
                wy = std::clamp(wy, 0, a.height - 1);
                // Point (400, 300) lands at index 300 * 800 + 400 = 240400. The mask drops the
                // bits above the colour, such as an alpha byte.
                picture[static_cast<size_t>(y) * 800 + x] = static_cast<uint32_t>(XGetPixel(img, wx, wy)) & 0xffffff;
            }
        }
        XDestroyImage(img);
        break;
    }
    return picture;
}

// Sends the message a window manager sends when a window's close button is used. True means that
// the game was asked, not that it has ended: wait_for_game_end tells that.
bool ask_game_to_close(const GameProcess& game) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    Atom protocols = XInternAtom(x11.dpy, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(x11.dpy, "WM_DELETE_WINDOW", False);
    for (Window w : x11.windows) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(del);
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, whatever events it selected.
        XSendEvent(x11.dpy, w, False, NoEventMask, &e);
    }
    XFlush(x11.dpy);
    return true;
}

bool destroy_game_windows(const GameProcess& game) {
    XSession x11(game.pid);
    // ok() ensures that the connection passed on is not null, so the two overloads do not call
    // each other in a circle.
    return x11.ok() && destroy_game_windows(game, x11.dpy);
}

// Works on the caller's connection, which stays open afterwards; with a null one it opens its own
// for the call. False means that no window of the game was found.
bool destroy_game_windows(const GameProcess& game, Display* on) {
    if (!on) return destroy_game_windows(game);
    XSetErrorHandler(ignore_x_errors);
    std::vector<Window> windows;
    find_windows_of(on, DefaultRootWindow(on), game.pid, windows);
    for (Window w : windows) XDestroyWindow(on, w);
    // On return the server has carried out the destruction, so a later search does not find these
    // windows.
    XSync(on, False);
    return !windows.empty();
}

// Plays the start of an Xdnd drag whose source window no longer exists: an enter message, then a
// position message, to each window of the game.
bool drag_from_a_program_gone(const GameProcess& game) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    // A window of ours, destroyed: its number names no window now.
    const Window gone = XCreateSimpleWindow(x11.dpy, DefaultRootWindow(x11.dpy), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(x11.dpy, gone);
    const Atom enter = XInternAtom(x11.dpy, "XdndEnter", False);
    const Atom position = XInternAtom(x11.dpy, "XdndPosition", False);
    const Atom copy = XInternAtom(x11.dpy, "XdndActionCopy", False);
    constexpr long VERSION = 5, MORE_THAN_THREE_TYPES = 1;
    for (Window w : x11.windows) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.format = 32;
        e.xclient.message_type = enter;
        e.xclient.data.l[0] = static_cast<long>(gone);
        // The version sits in the top byte and the flag in the lowest bit, which makes 0x05000001.
        // The flag sends the receiver to the source window for the list of types, and that window
        // is gone.
        e.xclient.data.l[1] = (VERSION << 24) | MORE_THAN_THREE_TYPES;  // the types are on the source
        XSendEvent(x11.dpy, w, False, NoEventMask, &e);
        // The same event is used again: the target window and the source in l[0] stay as they
        // were, and the other fields are set anew.
        e.xclient.message_type = position;
        e.xclient.data.l[1] = 0;
        // The x goes in the upper 16 bits and the y in the lower 16, as a position on the root
        // window.
        e.xclient.data.l[2] = (400L << 16) | 300L;  // over the middle of the screen
        e.xclient.data.l[3] = CurrentTime;
        e.xclient.data.l[4] = static_cast<long>(copy);
        XSendEvent(x11.dpy, w, False, NoEventMask, &e);
    }
    XSync(x11.dpy, False);
    return true;
}

bool kill_game_x_client(const GameProcess& game) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    // The server closes the whole connection of the client that made this window, so one window is
    // enough even if the game has several.
    XKillClient(x11.dpy, x11.windows.front());
    XSync(x11.dpy, False);
    return true;
}

bool wait_for_game_end(GameProcess& game, int timeout_ms) {
    return wait_for_game(game, "end", [&] { return game.ended; }, timeout_ms);
}

// Ends the game if it still runs, closes the pipes, and moves its standard error into game.errors,
// which is filled only here. Checks on that text therefore come after this call. A second call
// finds nothing left to do and keeps the errors.
void stop_game(GameProcess& game) {
    if (game.pid > 0 && !game.ended) {
        kill(game.pid, SIGKILL);
        // Waits without a limit, as a killed process ends soon; this also leaves the signal in
        // status for later checks.
        waitpid(game.pid, &game.status, 0);
        game.ended = true;
    }
    if (game.out_fd >= 0) close(game.out_fd);
    game.out_fd = -1;
    if (game.progress_fd >= 0) close(game.progress_fd);
    game.progress_fd = -1;
    if (game.folder.empty()) return;
    // Read once the game has ended, so the text is complete, and before the folder that holds it
    // is removed.
    std::ifstream err_file(fs::path(game.folder) / "stderr.txt");
    game.errors.assign(std::istreambuf_iterator<char>(err_file), std::istreambuf_iterator<char>());
    std::error_code ignored;
    fs::remove_all(game.folder, ignored);
    game.folder.clear();
}

std::string game_file(const GameProcess& game, const std::string& name) {
    // Useful between the start and stop_game, which removes the folder and clears its name.
    return (fs::path(game.folder) / name).string();
}

bool press_start_into_game(GameProcess& game) {
    // The click waits for the title screen, as one sent earlier could meet a screen without the
    // button.
    if (!wait_for_game_screen(game, "title")) return false;
    if (!click_game_at(game, 400, 400)) {
        std::fprintf(stderr, "game_process: no window to press Start on: %s\n", game_progress_summary(game).c_str());
        return false;
    }
    return wait_for_game_screen(game, "game");
}

bool start_game_until_window(GameProcess& game, const std::string& binary_path,
                             const std::vector<std::string>& environment_changes) {
    // The wait runs only if the start succeeded. After a failure of either, stop_game still has
    // the folder to remove, if one was made.
    return start_game_copy(game, binary_path, environment_changes) && wait_for_game_window(game);
}

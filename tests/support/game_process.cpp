#include "support/game_process.h"

// Xlib's macros (None, Bool) would break other headers: it comes last.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/letterbox.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
namespace fs = std::filesystem;

// Other tests make and drop windows on the same server all the time: a window that is
// gone by the time it is asked about is no error here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

void find_windows_of(Display* dpy, Window w, long pid, std::vector<Window>& out) {
    Atom pid_atom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pid_atom != None) {
        Atom type;
        int format;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, w, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &n,
                               &after, &data) == Success &&
            data) {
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
    explicit XSession(pid_t pid) {
        XSetErrorHandler(ignore_x_errors);
        dpy = XOpenDisplay(nullptr);
        if (dpy) find_windows_of(dpy, DefaultRootWindow(dpy), pid, windows);
    }
    ~XSession() {
        if (dpy) XCloseDisplay(dpy);
    }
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
    e.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(dpy, w, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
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

// The test's environment with the changes made (see start_game_copy).
std::vector<std::string> environment_with(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        std::erase_if(env, [&](const std::string& e) { return e.compare(0, name.size() + 1, name + "=") == 0; });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}
}  // namespace

bool start_game_copy(GameProcess& game, const std::string& binary_path,
                     const std::vector<std::string>& environment_changes) {
    char pattern[] = "/tmp/glint_game_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return false;
    game.folder = made;
    std::error_code err;
    fs::copy_file(binary_path, fs::path(game.folder) / "glint", err);
    if (err) return false;
    const std::string exe = (fs::path(game.folder) / "glint").string();
    const std::string err_path = (fs::path(game.folder) / "stderr.txt").string();
    // Made before the fork: the child only calls what is safe there.
    const std::vector<std::string> env = environment_with(environment_changes);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return false;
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
        execle(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr), envp.data());
        _exit(121);
    }
    close(out[1]);
    game.out_fd = out[0];
    game.pid = pid;
    return true;
}

std::string read_game_first_line(GameProcess& game, int timeout_ms) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{game.out_fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(game.out_fd, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    return line.substr(0, line.find('\n') + 1);
}

std::string game_working_directory(const GameProcess& game) {
    std::error_code err;
    fs::path cwd = fs::read_symlink("/proc/" + std::to_string(game.pid) + "/cwd", err);
    return err ? std::string() : cwd.string();
}

bool game_window_shown(const GameProcess& game) { return XSession(game.pid).ok(); }

bool game_window_size(const GameProcess& game, int& width, int& height) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    for (Window w : x11.windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x11.dpy, w, &a) || a.map_state != IsViewable) continue;
        width = a.width;
        height = a.height;
        return true;
    }
    return false;
}

bool click_game_at(const GameProcess& game, int x, int y, int hold_ms) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    for (Window w : x11.windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x11.dpy, w, &a)) continue;
        int wx = 0, wy = 0;
        space_to_screen(letterbox_for(a.width, a.height, 800, 600), 800, 600, x, y, wx, wy);
        send_motion(x11.dpy, w, wx, wy);
        send_button(x11.dpy, w, ButtonPress, wx, wy);
    }
    XFlush(x11.dpy);
    std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms));
    for (Window w : x11.windows) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(x11.dpy, w, &a)) continue;
        int wx = 0, wy = 0;
        space_to_screen(letterbox_for(a.width, a.height, 800, 600), 800, 600, x, y, wx, wy);
        send_button(x11.dpy, w, ButtonRelease, wx, wy);
    }
    XFlush(x11.dpy);
    return true;
}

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
        XSendEvent(x11.dpy, w, False, NoEventMask, &e);
    }
    XFlush(x11.dpy);
    return true;
}

bool destroy_game_windows(const GameProcess& game) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    for (Window w : x11.windows) XDestroyWindow(x11.dpy, w);
    XSync(x11.dpy, False);
    return true;
}

bool kill_game_x_client(const GameProcess& game) {
    XSession x11(game.pid);
    if (!x11.ok()) return false;
    XKillClient(x11.dpy, x11.windows.front());
    XSync(x11.dpy, False);
    return true;
}

bool wait_for_game_end(GameProcess& game, int timeout_ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!game.ended) {
        game.ended = waitpid(game.pid, &game.status, WNOHANG) == game.pid;
        if (game.ended || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return game.ended;
}

void stop_game(GameProcess& game) {
    if (game.pid > 0 && !game.ended) {
        kill(game.pid, SIGKILL);
        waitpid(game.pid, nullptr, 0);
        game.ended = true;
    }
    if (game.out_fd >= 0) close(game.out_fd);
    game.out_fd = -1;
    if (game.folder.empty()) return;
    std::ifstream err_file(fs::path(game.folder) / "stderr.txt");
    game.errors.assign(std::istreambuf_iterator<char>(err_file), std::istreambuf_iterator<char>());
    std::error_code ignored;
    fs::remove_all(game.folder, ignored);
    game.folder.clear();
}

std::string game_file(const GameProcess& game, const std::string& name) {
    return (fs::path(game.folder) / name).string();
}

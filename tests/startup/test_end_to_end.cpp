// Starts a copy of the real glint binary on the X display (the tests run under xvfb-run),
// checks its first output line, its working directory and the saves its first level start
// writes there, asks its window to close the way a window manager does (WM_DELETE_WINDOW)
// and checks that it ends with exit status 0.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <climits>
#include <cstdlib>
#include <string>
#include <thread>


namespace {
constexpr int START_TIMEOUT_MS = 20000;  // longest wait for the console line
constexpr int CLOSE_TIMEOUT_MS = 30000;  // longest wait for the program to end

// The top-level windows of process pid (by _NET_WM_PID).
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
            if (n == 1 && format == 32 && *reinterpret_cast<unsigned long*>(data) ==
                                              static_cast<unsigned long>(pid))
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

// Other tests make and drop windows on the same server all the time: a window that is
// gone by the time it is asked about is no error here.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Sends WM_DELETE_WINDOW to every window of pid; returns how many got it.
int ask_windows_to_close(long pid) {
    XSetErrorHandler(ignore_x_errors);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) return 0;
    std::vector<Window> windows;
    find_windows_of(dpy, DefaultRootWindow(dpy), pid, windows);
    Atom protocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    Atom del = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    for (Window w : windows) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = protocols;
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(del);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy, w, False, NoEventMask, &e);
    }
    XFlush(dpy);
    XCloseDisplay(dpy);
    return static_cast<int>(windows.size());
}

// Reads from fd until a LF arrives or the time runs out.
std::string read_first_line(int fd, int timeout_ms) {
    std::string line;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[256];
        ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0) break;
        line.append(buf, static_cast<size_t>(n));
    }
    return line;
}

// One run of the game: what it printed and how it ended.
struct GameRun {
    std::string first_line;  // up to and with the first LF
    std::string cwd;         // its working directory once it printed
    bool window_seen = false;
    bool ended = false;
    int status = 0;
    std::string waiting_in;  // kernel wait channel when it did not end
    std::string errors;      // its standard error
};

GameRun run_game_and_close_it(const std::string& binary) {
    GameRun run;
    std::string err_path =
        ::testing::TempDir() + "glint_e2e_stderr_" + std::to_string(getpid()) + ".txt";
    int out[2];
    if (pipe(out) != 0) return run;
    pid_t pid = fork();
    if (pid < 0) return run;
    if (pid == 0) {
        // The game must not outlive this test, whatever happens to it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // Launched from elsewhere: the program must move to its own folder.
        if (chdir("/") != 0) _exit(120);
        dup2(out[1], STDOUT_FILENO);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) dup2(err, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }
    close(out[1]);

    std::string first = read_first_line(out[0], START_TIMEOUT_MS);
    run.first_line = first.substr(0, first.find('\n') + 1);
    char cwd[PATH_MAX] = {};
    std::string proc_cwd = "/proc/" + std::to_string(pid) + "/cwd";
    ssize_t n = readlink(proc_cwd.c_str(), cwd, sizeof cwd - 1);
    if (n > 0) run.cwd.assign(cwd, static_cast<size_t>(n));

    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_TIMEOUT_MS);
    while (!run.ended && std::chrono::steady_clock::now() < end) {
        if (ask_windows_to_close(pid) > 0) run.window_seen = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        run.ended = waitpid(pid, &run.status, WNOHANG) == pid;
    }
    if (!run.ended) {
        std::ifstream wchan("/proc/" + std::to_string(pid) + "/wchan");
        std::getline(wchan, run.waiting_in);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    std::ifstream err_file(err_path);
    run.errors.assign(std::istreambuf_iterator<char>(err_file), std::istreambuf_iterator<char>());
    std::remove(err_path.c_str());
    return run;
}
}  // namespace

TEST(EndToEnd, GameStartsPrintsItsLineAndQuitsWhenTheWindowIsClosed) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    // A copy of the program in a folder of its own: the game writes its saves beside
    // itself once the first level starts.
    char pattern[] = "/tmp/glint_e2e_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    const std::filesystem::path folder = made;
    const std::filesystem::path binary = folder / "glint";
    std::filesystem::copy_file(GLINT_BINARY_PATH, binary);
    GameRun run = run_game_and_close_it(binary.string());
    if (!run.window_seen) {
        // A crowded X server can refuse a connection now and then: one more try.
        std::fprintf(stderr, "first run showed no window (%s): trying again\n",
                     run.errors.c_str());
        run = run_game_and_close_it(binary.string());
    }
    SCOPED_TRACE("the game's standard error: " + run.errors);
    EXPECT_EQ(run.first_line, "Loading Glint. Please wait...\r\n");
    EXPECT_EQ(run.cwd, std::filesystem::canonical(folder).string());
    EXPECT_TRUE(run.window_seen) << "the game's window never appeared";
    EXPECT_TRUE(run.ended) << "the game did not end after its window was asked to close; "
                           << "it waits in " << run.waiting_in;
    if (run.ended) {
        EXPECT_TRUE(WIFEXITED(run.status));
        EXPECT_EQ(WEXITSTATUS(run.status), 0);
        // The game was reached: level 1's start saved the record and the five profiles.
        std::error_code ec;
        EXPECT_EQ(std::filesystem::file_size(folder / "player_highscore.dat", ec), 8u);
        EXPECT_GT(std::filesystem::file_size(folder / "player_profiles_data.dat", ec), 0u);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

namespace {
// Starts the game, waits for its window (its signal handling is up by then), sends sig
// and tells how the game ended: its wait status, or -1 when it did not end in time.
int end_game_by_signal(int sig) {
    int out[2];
    if (pipe(out) != 0) return -1;
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDERR_FILENO);
        execl(GLINT_BINARY_PATH, GLINT_BINARY_PATH, static_cast<char*>(nullptr));
        _exit(121);
    }
    close(out[1]);
    read_first_line(out[0], START_TIMEOUT_MS);
    XSetErrorHandler(ignore_x_errors);
    bool seen = false;
    // A start under a heavy load (the sanitizer build, a busy machine) can take long.
    auto end = std::chrono::steady_clock::now() +
               std::chrono::milliseconds(START_TIMEOUT_MS + CLOSE_TIMEOUT_MS);
    while (!seen && std::chrono::steady_clock::now() < end) {
        if (Display* dpy = XOpenDisplay(nullptr)) {
            std::vector<Window> windows;
            find_windows_of(dpy, DefaultRootWindow(dpy), pid, windows);
            seen = !windows.empty();
            XCloseDisplay(dpy);
        }
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, sig);
    int status = -1;
    end = std::chrono::steady_clock::now() + std::chrono::milliseconds(CLOSE_TIMEOUT_MS);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < end) {
        ended = waitpid(pid, &status, WNOHANG) == pid;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    close(out[0]);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return seen ? status : -2;
}
}  // namespace

// A termination or interrupt signal, as a desktop session or a terminal sends them, is a
// quit request: the game ends the normal way, closing its display (a switched screen gets
// its desktop mode back), with exit status 0. The two runs go side by side.
TEST(EndToEnd, TerminationAndInterruptSignalsEndTheGameWithStatus0) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    XInitThreads();  // both runs look for their windows at once
    int term = -1, intr = -1;
    // A crowded X server can refuse a connection now and then: one more try each.
    auto run = [](int sig) {
        int status = end_game_by_signal(sig);
        return status == -2 ? end_game_by_signal(sig) : status;
    };
    std::thread a([&] { term = run(SIGTERM); });
    std::thread b([&] { intr = run(SIGINT); });
    a.join();
    b.join();
    for (int status : {term, intr}) {
        ASSERT_NE(status, -1) << "the game did not end after the signal";
        ASSERT_NE(status, -2) << "the game's window never appeared";
        EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

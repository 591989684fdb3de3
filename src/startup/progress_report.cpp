#include "startup/progress_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/video/display.h"

namespace {
constexpr const char* PROGRESS_FD_VARIABLE = "GLINT_PROGRESS_FD";
constexpr int PROGRESS_FD_LIMIT = 1 << 20;  // larger numbers are no descriptor of ours

int g_report_fd = -1;                  // the reader's pipe, -1 while off
const char* g_report_screen = "start";  // what the frames report

// The descriptor the variable names: decimal digits only, above the standard streams.
int named_descriptor(const char* text) {
    if (!text || !*text) return -1;
    long n = 0;
    for (const char* p = text; *p; ++p) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        if (n >= PROGRESS_FD_LIMIT) return -1;
    }
    return n > STDERR_FILENO ? static_cast<int>(n) : -1;
}

void report_frame() {
    if (g_report_fd < 0) return;
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %s\n",
                                static_cast<long long>(presented_frame_count()), g_report_screen);
    if (n <= 0 || n >= static_cast<int>(sizeof line)) return;
    // A line fits a pipe whole or not at all; a full pipe drops it, a closed one ends it.
    if (::write(g_report_fd, line, static_cast<size_t>(n)) < 0 && errno != EAGAIN && errno != EINTR) {
        ::close(g_report_fd);
        g_report_fd = -1;
    }
}
}  // namespace

void progress_report_open() {
    const int fd = named_descriptor(std::getenv(PROGRESS_FD_VARIABLE));
    ::unsetenv(PROGRESS_FD_VARIABLE);
    if (fd < 0) return;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISFIFO(st.st_mode)) return;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || (status & O_ACCMODE) == O_RDONLY) return;
    if (::fcntl(fd, F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(fd, F_SETFL, status | O_NONBLOCK) != 0) return;
    g_report_fd = fd;
    set_frame_hook(report_frame);
}

void progress_report_screen(const char* screen) { g_report_screen = screen; }

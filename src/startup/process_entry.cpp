/*
 * Readies the process in a fixed order: streams first, then crash and signal handling, the
 * progress report, and last the move to the executable's folder.
 */
#include "startup/process_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>

#include "platform/system/memory_short.h"
#include "startup/progress_report.h"

std::string application_folder(const std::string& executable_path) {
    size_t cut = executable_path.rfind('/');
    if (cut == std::string::npos) return {};
    if (cut == 0) return "/";
    return executable_path.substr(0, cut);
}

void open_standard_streams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        // Only EBADF means closed; a descriptor that is open, or fails otherwise, is left alone.
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is fd itself: those below it are open by now.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) close(opened);
    }
}

void prepare_process() {
    open_standard_streams();
    watch_for_memory_crashes();
    std::signal(SIGPIPE, SIG_IGN);
    progress_report_open();
    char path[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // Without a path the launch directory stays in use.
    if (n <= 0) return;
    path[n] = '\0';
    std::string folder = application_folder(path);
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        // Stays in the launch directory.
    }
}

#include "startup/process_entry.h"

#include <csignal>
#include <unistd.h>

#include <climits>

#include "startup/progress_report.h"

std::string application_folder(const std::string& executable_path) {
    size_t cut = executable_path.rfind('/');
    if (cut == std::string::npos) return {};
    if (cut == 0) return "/";
    return executable_path.substr(0, cut);
}

void prepare_process() {
    std::signal(SIGPIPE, SIG_IGN);
    progress_report_open();
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = '\0';
    std::string folder = application_folder(path);
    if (!folder.empty() && chdir(folder.c_str()) != 0) {
        // Stays in the launch directory.
    }
}

// Helpers of the figure-printing benchmarks: runs of the program in fresh processes on a
// fixed number of cores, and order statistics of the figures.
#pragma once
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

inline int64_t now_ns(clockid_t clock = CLOCK_MONOTONIC) {
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Keeps this process (and what it starts) on the first n of the cores it may use.
// Returns the number of cores kept.
inline int keep_to_cores(int n) {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    cpu_set_t kept;
    CPU_ZERO(&kept);
    int count = 0;
    for (int c = 0; c < CPU_SETSIZE && count < n; ++c)
        if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &kept);
            ++count;
        }
    sched_setaffinity(0, sizeof kept, &kept);
    return count;
}

// CPU time (user and system, in nanoseconds) of the last child run_self ran.
inline int64_t& last_child_cpu_ns() {
    static int64_t ns = 0;
    return ns;
}

// Busy time (nanoseconds) of the cores this process may use, by everything that ran on
// them, from /proc/stat; 0 where it cannot be read.
inline int64_t busy_ns_of_allowed_cores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
    std::FILE* f = std::fopen("/proc/stat", "r");
    if (!f) return 0;
    const double ns_per_tick = 1e9 / static_cast<double>(sysconf(_SC_CLK_TCK));
    int64_t busy = 0;
    char line[512];
    while (std::fgets(line, sizeof line, f)) {
        int cpu = -1;
        unsigned long long user, nice, system, idle, iowait, irq, softirq, steal;
        if (std::sscanf(line, "cpu%d %llu %llu %llu %llu %llu %llu %llu %llu", &cpu, &user, &nice, &system, &idle,
                        &iowait, &irq, &softirq, &steal) == 9 &&
            cpu >= 0 && cpu < CPU_SETSIZE && CPU_ISSET(cpu, &allowed))
            busy += static_cast<int64_t>((user + nice + system + irq + softirq + steal) * ns_per_tick);
    }
    std::fclose(f);
    return busy;
}

// Runs this program again with the given arguments and returns what it printed on its
// standard output (empty when it failed). launch_ns gets the moment just before the
// process start.
inline std::string run_self(std::vector<std::string> args, int64_t& launch_ns) {
    int fd[2];
    if (pipe(fd) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fd[1], 1);
    posix_spawn_file_actions_addclose(&actions, fd[0]);
    char self[] = "/proc/self/exe";
    std::vector<char*> argv = {self};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    launch_ns = now_ns();
    int rc = posix_spawn(&pid, self, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fd[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        last_child_cpu_ns() = (static_cast<int64_t>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 +
                               usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) *
                              1000;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    close(fd[0]);
    return out;
}

inline std::string run_self(const char* arg, int64_t& launch_ns) {
    return run_self(std::vector<std::string>{arg}, launch_ns);
}

// The last line of a program's output (the figures come after anything it prints itself).
inline std::string last_line(const std::string& out) {
    size_t end = out.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    size_t start = out.rfind('\n', end);
    return out.substr(start == std::string::npos ? 0 : start + 1, end + 1 - (start == std::string::npos ? 0 : start + 1));
}

// The value at fraction q (0..1) of the sorted values, nearest rank.
inline double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(v.size())));
    if (i > 0) --i;
    return v[std::min(i, v.size() - 1)];
}

inline void print_min_median_max(const char* name, const std::vector<double>& v, const char* unit) {
    std::printf("  %-34s %8.3f / %8.3f / %8.3f %s\n", name, quantile(v, 0.0), quantile(v, 0.5),
                quantile(v, 1.0), unit);
}

}  // namespace bench

/*
 * Looks for the child's end every 10 ms without blocking, and kills and reaps it once the deadline
 * has passed.
 */
#include "support/child_wait.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

ChildWait wait_for_child(pid_t pid, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    constexpr auto LOOK_PERIOD = std::chrono::milliseconds(10);
    const auto deadline = Clock::now() + limit;
    ChildWait w;
    for (;;) {
        const pid_t got = ::waitpid(pid, &w.status, WNOHANG);
        if (got == pid) {
            w.ended = true;
            return w;
        }
        if (got < 0 && errno != EINTR) return {};  // not a child of this process
        // Tested after the look, so a limit of 0 still finds a child that has already ended.
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(LOOK_PERIOD);
    }
    ::kill(pid, SIGKILL);
    // Reaps the killed child, so no zombie stays behind.
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return {};
}

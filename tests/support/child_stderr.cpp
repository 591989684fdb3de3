/*
 * Forks a child that runs the given body, and gathers what it writes to standard error through a
 * pipe until the pipe closes or the time is up. wait_for_child then reaps or kills the child, and
 * its answer fills in the result.
 */
#include "support/child_stderr.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "support/child_wait.h"

ChildEnd run_child_with_stderr(const std::function<void()>& body, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    // One deadline covers both the reading and the wait for the end, so the two together keep to
    // the limit.
    const auto deadline = Clock::now() + limit;
    auto left = [&deadline] {
        // Held at zero or above, as poll takes a negative timeout to mean waiting without end.
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()),
                        std::chrono::milliseconds(0));
    };
    ChildEnd e;
    int ends[2];
    if (pipe(ends) != 0) return e;
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        // With no child made, ran and hung both stay false.
        return e;
    }
    if (child == 0) {
        close(ends[0]);
        if (dup2(ends[1], STDERR_FILENO) < 0) _exit(30);
        body();
        // _exit skips the exit handlers and the stdio buffers that the child inherited from the
        // test process.
        _exit(0);
    }
    // While the parent held this end open, read would not report the end of the pipe.
    close(ends[1]);
    // Up to the child's end of the pipe closing (at its exit, as a rule) or the limit.
    char buf[4096];
    for (;;) {
        pollfd p{ends[0], POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left().count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        const ssize_t n = read(ends[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        e.errors.append(buf, static_cast<size_t>(n));
    }
    close(ends[0]);
    // With the time used up, left() is 0: the child gets one last look before it is killed.
    const ChildWait w = wait_for_child(child, left());
    e.ran = w.ended;
    e.hung = !w.ended;
    e.status = w.status;
    return e;
}

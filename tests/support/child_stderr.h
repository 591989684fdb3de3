// Runs a body in a forked child whose standard error goes to a pipe: for what the process
// does at its end (its exit status, its last lines), which a test's own process cannot show.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

struct ChildEnd {
    bool ran = false;    // the child was made and waited for
    int status = 0;      // as waitpid gives it
    std::string errors;  // all the child wrote to its standard error
};

// The child ends with status 0 where the body returns.
inline ChildEnd run_child_with_stderr(const std::function<void()>& body) {
    ChildEnd e;
    int ends[2];
    if (pipe(ends) != 0) return e;
    const pid_t child = fork();
    if (child < 0) return e;
    if (child == 0) {
        close(ends[0]);
        if (dup2(ends[1], STDERR_FILENO) < 0) _exit(30);
        body();
        _exit(0);
    }
    close(ends[1]);
    char buf[4096];
    for (ssize_t n; (n = read(ends[0], buf, sizeof buf)) > 0;) e.errors.append(buf, static_cast<size_t>(n));
    close(ends[0]);
    e.ran = waitpid(child, &e.status, 0) == child;
    return e;
}

// Waits for a test's child process with a last-guard limit: a child still running at the
// limit is killed and reaped, so the test goes on to say so instead of hanging.
#pragma once

#include <sys/types.h>

#include <chrono>

struct ChildWait {
    bool ended = false;  // it ended by itself within the limit
    int status = 0;      // as waitpid gives it, once ended
};

ChildWait wait_for_child(pid_t pid, std::chrono::milliseconds limit);

// Runs a body in a forked child whose standard error goes to a pipe: for what the process
// does at its end (its exit status, its last lines), which a test's own process cannot show.
#pragma once

#include <chrono>
#include <functional>
#include <string>

struct ChildEnd {
    bool ran = false;    // the child was made and ended by itself within the limit
    bool hung = false;   // it was still running at the limit, and was killed
    int status = 0;      // as waitpid gives it, once ended
    std::string errors;  // all the child wrote to its standard error (up to the limit)
};

// The child ends with status 0 where the body returns; one still running after limit (a
// last guard) is killed.
ChildEnd run_child_with_stderr(const std::function<void()>& body,
                               std::chrono::milliseconds limit = std::chrono::minutes(2));

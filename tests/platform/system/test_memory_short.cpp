// How the program ends when an exception nothing catches reaches std::terminate, each case
// in a child process of its own whose standard error goes to a pipe.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/system/memory_short.h"

namespace {

struct Ended {
    bool ran = false;
    int status = 0;
    std::string errors;  // all the child wrote to its standard error
};

// Runs body in a forked child that watches for memory crashes as the program does.
Ended run_in_child(const std::function<void()>& body) {
    Ended e;
    int ends[2];
    if (pipe(ends) != 0) return e;
    const pid_t child = fork();
    if (child < 0) return e;
    if (child == 0) {
        close(ends[0]);
        if (dup2(ends[1], STDERR_FILENO) < 0) _exit(30);
        watch_for_memory_crashes();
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

// The exception meets std::terminate here, as one thrown inside a library that cannot pass
// it on does.
void through_no_throw(const std::function<void()>& thrower) noexcept { thrower(); }

}  // namespace

TEST(MemoryShort, AnUncaughtBadAllocEndsWithOneLineAndStatus255) {
    const struct {
        const char* name;
        std::function<void()> body;
        std::string errors;
    } cases[] = {
        {"bad_alloc through a function that throws nothing",
         [] { through_no_throw([] { throw std::bad_alloc(); }); }, "out of memory while starting up\n"},
        {"a failure that knows its size, at a later stage",
         [] {
             set_memory_stage("opening the display");
             through_no_throw([] { throw AllocationFailed(size_t(5) << 20); });
         },
         "out of memory while opening the display (5 MB)\n"},
        {"bad_alloc leaving a thread",
         [] {
             std::thread t([] { throw std::bad_alloc(); });
             t.join();
         },
         "out of memory while starting up\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = run_in_child(c.body);
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), OUT_OF_MEMORY_EXIT_STATUS);
        EXPECT_EQ(e.errors, c.errors);
    }
}

TEST(MemoryShort, OtherUncaughtExceptionsEndAsBefore) {
    const Ended e = run_in_child([] { through_no_throw([] { throw std::runtime_error("not memory"); }); });
    ASSERT_TRUE(e.ran);
    ASSERT_TRUE(WIFSIGNALED(e.status)) << "exit status " << WEXITSTATUS(e.status) << ": " << e.errors;
    EXPECT_EQ(WTERMSIG(e.status), SIGABRT);
    EXPECT_NE(e.errors.find("not memory"), std::string::npos) << e.errors;
    EXPECT_EQ(e.errors.find("out of memory"), std::string::npos) << e.errors;
}

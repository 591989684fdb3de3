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
#include "support/child_stderr.h"

namespace {

using Ended = ChildEnd;

// Runs body in a forked child that watches for memory crashes as the program does.
Ended run_in_child(const std::function<void()>& body) {
    return run_child_with_stderr([&] {
        watch_for_memory_crashes();
        body();
    });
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

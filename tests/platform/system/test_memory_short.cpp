// How the program ends when memory cannot be had: a decode that ends it itself, an exception
// nothing catches reaching std::terminate, and a crash under an address-space limit, each
// case in a child process of its own whose standard error goes to a pipe.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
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

TEST(MemoryShort, ADecodeThatCannotGetItsMemoryEndsWithItsFilesName) {
    const struct {
        const char* path;
        size_t bytes;  // 0: a failure that does not know its size
        const char* errors;
    } cases[] = {
        {"incbin::gfx/a.png", size_t(5) << 20, "out of memory: could not decode gfx/a.png (5 MB)\n"},
        {"sounds/b.ogg", 0, "out of memory: could not decode sounds/b.ogg\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Ended e = run_in_child([&] {
            if (c.bytes > 0) end_out_of_memory_decoding(c.path, AllocationFailed(c.bytes));
            end_out_of_memory_decoding(c.path, std::bad_alloc());
        });
        ASSERT_TRUE(e.ran);
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), OUT_OF_MEMORY_EXIT_STATUS);
        EXPECT_EQ(e.errors, c.errors);
    }
}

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

// Under an address-space limit with little of it left, a crash is taken as the shortage and
// its line tells the signal and what was left; with room to spare the crash keeps its signal.
TEST(MemoryShort, ACrashUnderTheLimitIsTakenAsTheShortageOnlyWhenLittleIsLeft) {
    const struct {
        const char* name;
        size_t room;  // bytes left under the limit
        int sig;
        bool shortage;
    } cases[] = {
        {"SIGSEGV, little left", ADDRESS_SPACE_SHORT_BYTES / 2, SIGSEGV, true},
        {"SIGABRT, little left", ADDRESS_SPACE_SHORT_BYTES / 2, SIGABRT, true},
        {"SIGSEGV, room to spare", ADDRESS_SPACE_SHORT_BYTES * 4, SIGSEGV, false},
        {"SIGBUS, room to spare", ADDRESS_SPACE_SHORT_BYTES * 4, SIGBUS, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Ended e = run_child_with_stderr([&c] {
            // The limit: the address space in use now and the room.
            std::FILE* statm = std::fopen("/proc/self/statm", "r");
            size_t pages = 0;
            if (!statm || std::fscanf(statm, "%zu", &pages) != 1) _exit(40);
            std::fclose(statm);
            rlimit limit{};
            getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE)) + c.room;
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(41);
            watch_for_memory_crashes();
            raise(c.sig);
            _exit(42);
        });
        ASSERT_TRUE(e.ran);
        if (!c.shortage) {
            ASSERT_TRUE(WIFSIGNALED(e.status)) << "exit status " << WEXITSTATUS(e.status) << ": " << e.errors;
            EXPECT_EQ(WTERMSIG(e.status), c.sig);
            EXPECT_EQ(e.errors, "");
            continue;
        }
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by signal " << WTERMSIG(e.status) << ": " << e.errors;
        EXPECT_EQ(WEXITSTATUS(e.status), OUT_OF_MEMORY_EXIT_STATUS) << e.errors;
        const std::string head = std::string("out of memory while starting up (") +
                                 (c.sig == SIGSEGV ? "SIGSEGV" : "SIGABRT") + " with ";
        EXPECT_EQ(e.errors.rfind(head, 0), 0u) << e.errors;
        const std::string tail = " MB of the address-space limit left)\n";
        ASSERT_GT(e.errors.size(), head.size() + tail.size()) << e.errors;
        EXPECT_EQ(e.errors.substr(e.errors.size() - tail.size()), tail) << e.errors;
        // "L of N": L about the room given, in MB.
        const size_t left = std::strtoull(e.errors.c_str() + head.size(), nullptr, 10);
        EXPECT_LE(left, c.room / 1000000) << e.errors;
        EXPECT_GE(left, c.room / 1000000 / 2) << e.errors;
    }
}

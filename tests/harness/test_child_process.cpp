// The test support's children (support/child_wait.h, support/child_stderr.h): one that
// ends is waited for and its status given; one still running at the limit is killed,
// reaped, and said to have hung.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>

#include "support/child_stderr.h"
#include "support/child_wait.h"

namespace {
using std::chrono::milliseconds;
// Long enough that a slow machine does not fail a child that ends normally.
constexpr milliseconds GUARD{60000};    // for a child that ends at once
constexpr milliseconds HANG_LIMIT{300};  // for one that never ends

// Signal 0 only asks whether the process exists. A killed child not yet waited for still exists,
// so ESRCH proves the reaping as well.
bool gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

void say(const char* text) {
    if (::write(STDERR_FILENO, text, std::char_traits<char>::length(text)) < 0) ::_exit(40);
}

[[noreturn]] void hang() {
    // pause returns after a handled signal, hence the loop.
    for (;;) ::pause();
}
}  // namespace

TEST(ChildProcess, WaitForChildGivesTheStatusOrKillsAtTheLimit) {
    const pid_t ends = ::fork();
    ASSERT_GE(ends, 0);
    // _exit skips the exit handlers and buffered output copied from the test process by fork.
    if (ends == 0) ::_exit(7);
    const ChildWait ended = wait_for_child(ends, GUARD);
    EXPECT_TRUE(ended.ended);
    EXPECT_TRUE(WIFEXITED(ended.status) && WEXITSTATUS(ended.status) == 7) << ended.status;

    const pid_t hangs = ::fork();
    ASSERT_GE(hangs, 0);
    if (hangs == 0) hang();
    // Taken before the wait begins, so the time measured covers the whole wait and cannot come out
    // shorter than a limit that was kept.
    const auto start = std::chrono::steady_clock::now();
    const ChildWait killed = wait_for_child(hangs, HANG_LIMIT);
    EXPECT_FALSE(killed.ended);
    EXPECT_GE(std::chrono::steady_clock::now() - start, HANG_LIMIT);
    EXPECT_TRUE(gone(hangs)) << "killed and reaped";
}

TEST(ChildProcess, RunChildWithStderrSaysWhatTheChildWroteAndWhetherItHung) {
    const struct {
        const char* what;
        std::function<void()> body;
        milliseconds limit;
        bool hung;
        int exit_status;  // -1: killed
        std::string errors;
    } cases[] = {
        {"returns", [] { say("a\n"); }, GUARD, false, 0, "a\n"},
        {"exits with 3",
         [] {
             say("b");
             ::_exit(3);
         },
         GUARD, false, 3, "b"},
        {"hangs",
         [] {
             say("c");
             hang();
         },
         HANG_LIMIT, true, -1, "c"},
        {"closes its standard error, then hangs",
         [] {
             say("d");
             ::close(STDERR_FILENO);
             // With its standard error closed, the child's output is over while the child still
             // runs, so the end of output must not be taken for the end of the child.
             hang();
         },
         HANG_LIMIT, true, -1, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChildEnd e = run_child_with_stderr(c.body, c.limit);
        EXPECT_EQ(e.ran, !c.hung);
        EXPECT_EQ(e.hung, c.hung);
        // A killed child has no exit status to compare, so -1 skips this check; the text it wrote
        // before hanging is still compared.
        if (c.exit_status >= 0) {
            EXPECT_TRUE(WIFEXITED(e.status) && WEXITSTATUS(e.status) == c.exit_status) << e.status;
        }
        EXPECT_EQ(e.errors, c.errors);
    }
}

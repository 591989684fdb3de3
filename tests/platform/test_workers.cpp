// The loading layer's worker threads: held until released, in the idle class while the
// start-up decodes ahead, at the usual priority afterwards.
#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>

#include "platform/workers.h"

namespace {

// Threads of this process now.
int thread_count() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

// The scheduling class a job ran in, once it ran.
struct ClassSeen {
    bool ran = false;
    int policy = -1;
};

void note_class(ClassSeen& seen) {
    run_on_worker([&seen] {
        const int policy = sched_getscheduler(0);
        publish_result([&] {
            seen.policy = policy;
            seen.ran = true;
        });
    });
    wait_for_workers([&] { return seen.ran; });
}

}  // namespace

// While held, a queued job waits and no thread is there to take it; released, the threads
// start and run it.
TEST(Workers, HeldWorkersStartNoThreadUntilReleased) {
    const int before = thread_count();
    hold_workers();
    bool ran = false;
    run_on_worker([&ran] { publish_result([&] { ran = true; }); });
    EXPECT_EQ(thread_count(), before);
    EXPECT_FALSE(check_published([&] { return ran; }));
    release_workers();
    wait_for_workers([&] { return ran; });
    EXPECT_EQ(thread_count(), before + worker_count());
}

// The decoding ahead runs in the idle class, so the frames' threads get a core at once;
// once it is over, jobs run on new threads of the usual class (at a lower niceness).
TEST(Workers, JobsRunInTheIdleClassUntilItEnds) {
    ClassSeen ahead, later;
    note_class(ahead);
    EXPECT_EQ(ahead.policy, SCHED_IDLE);
    end_idle_class_workers();
    note_class(later);
    EXPECT_EQ(later.policy, SCHED_OTHER);
}

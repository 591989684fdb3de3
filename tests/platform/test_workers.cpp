// The loading layer's worker threads: held until released, in the idle class while the
// start-up decodes ahead, at the usual priority afterwards.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/preload.h"
#include "platform/store.h"
#include "platform/workers.h"
#include "startup/startup_sequence.h"
#include "support/blank_backend.h"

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

namespace {
// A display backend that counts the process's threads when it opens.
class ThreadCountingBackend : public BlankBackend {
public:
    explicit ThreadCountingBackend(int* threads) : threads_(threads) {}
    bool open(int w, int h, int depth, int hz, const std::string& title) override {
        *threads_ = thread_count();
        return BlankBackend::open(w, h, depth, hz, title);
    }

private:
    int* threads_;
};
}  // namespace

// Where no session bus address is set, the video start may fork a helper: the start-up's
// decoding waits for the display's start, so no worker thread runs while it forks, and
// the workers take their queue once it has returned.
TEST(Workers, WithNoSessionBusTheDecodingWaitsForTheDisplaysStart) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(gl_video_start_may_fork());
    int at_open = -1;
    install_display_backend(new ThreadCountingBackend(&at_open));
    const int before = thread_count();
    register_embedded_assets();
    start_platform_layers();
    EXPECT_EQ(thread_count(), before);
    announce_and_open_display();
    EXPECT_EQ(at_open, before);
    EXPECT_GE(thread_count(), before + worker_count());
    end_decoding_ahead();
    close_display();
}

// With a bus address set, the workers do not wait for the display.
TEST(Workers, WithASessionBusTheDecodingStartsAtOnce) {
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    EXPECT_FALSE(gl_video_start_may_fork());
    int at_open = -1;
    install_display_backend(new ThreadCountingBackend(&at_open));
    const int before = thread_count();
    register_embedded_assets();
    start_platform_layers();
    EXPECT_GE(thread_count(), before + worker_count());
    announce_and_open_display();
    EXPECT_GE(at_open, before + worker_count());
    end_decoding_ahead();
    close_display();
}

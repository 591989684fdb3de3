// The loading layer's worker threads: how many, at what priority, held until released, and
// what a waiter runs.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "platform/audio/audio_layer.h"
#include "platform/audio/audio_mixer.h"
#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/loading/load_stats.h"
#include "platform/system/address_sanitizer.h"
#include "platform/files/store.h"
#include "platform/loading/workers.h"
#include "startup/preload.h"
#include "startup/startup_sequence.h"
#include "support/blank_backend.h"
#include "support/child_wait.h"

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

// The pool's threads now (they go by their name).
int worker_threads() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name == "glint-worker") ++n;
    }
    return n;
}

// Every fork of this process from the time watch_forks is called: how many, and the most
// worker threads running at one of them.
std::atomic<int> g_forks{0};
std::atomic<int> g_workers_at_a_fork{0};
void note_fork() {
    g_forks++;
    const int w = worker_threads();
    if (w > g_workers_at_a_fork) g_workers_at_a_fork = w;
}
void watch_forks() {
    static bool installed = false;
    if (!installed) pthread_atfork(note_fork, nullptr, nullptr);
    installed = true;
}

// The scheduling class a job ran in, once it ran.
struct ClassSeen {
    bool ran = false;
    int policy = -1;
    int niceness = 0;
};

void note_class(ClassSeen& seen) {
    run_on_worker([&seen] {
        const int policy = sched_getscheduler(0);
        errno = 0;
        const int niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
        publish_result([&] {
            seen.policy = policy;
            seen.niceness = niceness;
            seen.ran = true;
        });
    });
    wait_for_workers([&] { return seen.ran; });
}

}  // namespace

// While any hold is on, a queued job waits and no thread is there to take it; once every
// hold is released, the threads start and run it. A second release of one hold does not
// lift the other.
TEST(Workers, HeldWorkersStartNoThreadUntilEveryHoldIsReleased) {
    const int before = thread_count();
    hold_workers(WorkerHold::video_start);
    hold_workers(WorkerHold::audio_open);
    bool ran = false;
    run_on_worker([&ran] { publish_result([&] { ran = true; }); });
    release_workers(WorkerHold::video_start);
    release_workers(WorkerHold::video_start);
    EXPECT_EQ(thread_count(), before);
    EXPECT_FALSE(check_published([&] { return ran; }));
    release_workers(WorkerHold::audio_open);
    wait_for_workers([&] { return ran; });
    EXPECT_EQ(thread_count(), before + worker_count());
}

// Two cores stay for the frames' threads: the pool runs two fewer threads than the cores
// the process may use, at least one and at most four, none on a single core. Jobs run at
// the usual priority, the process's own.
TEST(Workers, JobsRunAtTheUsualPriorityOnTwoFewerThreadsThanTheCores) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    const int cores = CPU_COUNT(&allowed);
    EXPECT_EQ(worker_count(), cores <= 1 ? 0 : std::clamp(cores - 2, 1, 4));
    if (worker_count() == 0) GTEST_SKIP() << "no worker threads on one core";
    errno = 0;
    const int own = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    ClassSeen seen;
    note_class(seen);
    EXPECT_EQ(seen.policy, SCHED_OTHER);
    EXPECT_EQ(seen.niceness, own);
}

// A thread that waits runs queued urgent jobs itself (parts of the work it waits for) but
// never an ordinary one, which may take far longer: here every worker is busy.
TEST(Workers, AWaiterRunsQueuedUrgentJobsButNoOrdinaryOne) {
    if (worker_count() == 0) GTEST_SKIP() << "no worker threads: every job runs when queued";
    struct Shared {
        std::mutex lock;
        std::condition_variable changed;
        int holding = 0;
        bool released = false;
        bool ordinary_ran = false, urgent_ran = false;
        std::thread::id urgent_on;
    };
    auto shared = std::make_shared<Shared>();
    for (int i = 0; i < worker_count(); ++i)
        run_on_worker([shared] {
            std::unique_lock<std::mutex> g(shared->lock);
            ++shared->holding;
            shared->changed.notify_all();
            shared->changed.wait(g, [&] { return shared->released; });
        });
    {
        std::unique_lock<std::mutex> g(shared->lock);
        shared->changed.wait(g, [&] { return shared->holding == worker_count(); });
    }
    run_on_worker([shared] { publish_result([&] { shared->ordinary_ran = true; }); });
    run_on_worker(
        [shared] {
            const std::thread::id here = std::this_thread::get_id();
            publish_result([&] {
                shared->urgent_on = here;
                shared->urgent_ran = true;
            });
        },
        true);
    wait_for_workers([&] { return shared->urgent_ran; });
    EXPECT_EQ(shared->urgent_on, std::this_thread::get_id());
    EXPECT_FALSE(check_published([&] { return shared->ordinary_ran; }));
    {
        std::lock_guard<std::mutex> g(shared->lock);
        shared->released = true;
        shared->changed.notify_all();
    }
    wait_for_workers([&] { return shared->ordinary_ran; });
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

// Where no session bus address is set, SDL's video start and the audio output's open may
// each fork a helper: the start-up's decoding waits for the video start, and in the
// sanitizer build (whose allocator a fork can leave locked) for the audio open as well, so
// no worker thread runs at any fork of the start-up; the workers take their queue after.
TEST(Workers, WithNoSessionBusTheDecodingWaitsForTheForksOfTheStartUp) {
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_TRUE(gl_video_start_may_fork());
    watch_forks();
    int at_open = -1;
    install_display_backend(new ThreadCountingBackend(&at_open));
    const int before = thread_count();
    register_embedded_assets();
    start_platform_layers();
    EXPECT_EQ(thread_count(), before);
    announce_and_open_display();
    EXPECT_EQ(at_open, before);
    audio_output_start();  // as the first sound's load does: the audio open's hold ends
#if GLINT_ADDRESS_SANITIZER
    EXPECT_EQ(g_workers_at_a_fork, 0) << g_forks << " forks";
#endif
    // The threads are there once released (named as they are made); a last guard of a minute.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (worker_threads() < worker_count() && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(worker_threads(), worker_count());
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

namespace {
constexpr int EXIT_GUARD_MS = 120000;  // last guard for the child's exit
constexpr int DROP_GUARD_MS = 60000;   // last guard for the exit's drop of the ordinary job

std::atomic<bool> g_part_queued{false};
std::atomic<bool> g_ordinary_dropped{false};  // the queued ordinary job was destroyed unrun

// The child: one worker, whose job queues an urgent part (as a music track's segments are
// queued) and an ordinary job, and waits for its part only once the exit has dropped the
// ordinary job: the pool's end has then looked at its queue.
[[noreturn]] void exit_while_a_job_waits_for_its_part() {
    // Up to three cores: a pool of one worker.
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t kept;
    CPU_ZERO(&kept);
    for (int c = 0, n = 0; c < CPU_SETSIZE && n < 3; ++c)
        if (CPU_ISSET(c, &allowed)) CPU_SET(c, &kept), ++n;
    sched_setaffinity(0, sizeof kept, &kept);
    if (worker_count() == 0) _exit(4);
    if (worker_count() != 1) _exit(3);
    run_on_worker([] {
        bool part_done = false;
        run_on_worker([&part_done] { publish_result([&] { part_done = true; }); }, true);
        // Its one copy goes with the job that holds it: when the job is dropped unrun.
        std::shared_ptr<void> dropped(nullptr, [](void*) { g_ordinary_dropped = true; });
        run_on_worker([dropped] { _exit(6); });
        dropped.reset();
        g_part_queued = true;
        const auto guard = std::chrono::steady_clock::now() + std::chrono::milliseconds(DROP_GUARD_MS);
        while (!g_ordinary_dropped && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (!g_ordinary_dropped) _exit(5);
        wait_for_workers([&] { return part_done; });
    });
    while (!g_part_queued) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::exit(0);
}
}  // namespace

// The process ends while a job waits for a part of its work still queued: the part is
// not dropped with the queue, so the job finishes and the exit completes.
TEST(Workers, AnExitWhileAJobWaitsForItsQueuedPartEnds) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) exit_while_a_job_waits_for_its_part();
    const auto [ended, status] = wait_for_child(child, std::chrono::milliseconds(EXIT_GUARD_MS));
    ASSERT_TRUE(ended) << "the exit hung with a job waiting for its part";
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "one core: no worker threads";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the child had more than one worker; 5: the exit kept the queued "
                                         "ordinary job; 6: the exit ran it";
}

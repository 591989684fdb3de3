// The loading layer's worker threads: held until released, at a lower priority.
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/audio/audio_layer.h"
#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/loading/load_stats.h"
#include "platform/loading/preload.h"
#include "platform/files/store.h"
#include "platform/loading/workers.h"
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

// The start-up's decoding runs in the idle class, so the frames' threads get a core at
// once; once it is over, jobs run on new threads of the usual class at a lower niceness.
TEST(Workers, JobsRunInTheIdleClassUntilTheStartUpsDecodingEnds) {
    ClassSeen ahead, later;
    note_class(ahead);
    EXPECT_EQ(ahead.policy, SCHED_IDLE);
    end_decoding_ahead();
    note_class(later);
    EXPECT_EQ(later.policy, SCHED_OTHER);
    EXPECT_GE(later.niceness, 10);
}

// An urgent job of the game's thread (a part of work it waits for) is never left to an
// idle-class worker, which might get no time: the waiter runs it itself.
TEST(Workers, AnUrgentJobOfTheGamesThreadRunsOnItDuringTheStartUpsDecoding) {
    ClassSeen warm;
    note_class(warm);  // the idle-class workers run and wait for jobs
    bool ran = false;
    std::thread::id ran_on;
    run_on_worker(
        [&] {
            const std::thread::id here = std::this_thread::get_id();
            publish_result([&] {
                ran_on = here;
                ran = true;
            });
        },
        true);
    wait_for_workers([&] { return ran; });
    EXPECT_EQ(ran_on, std::this_thread::get_id());
}

// Where an idle-class worker took the work a load waits for and gets no time (here: it
// waits on a flag, as a thread that never gets a core would seem), the load does the work
// itself and goes on; the worker's own result, finished later, does not replace it.
TEST(Workers, ALoadWhoseIdleWorkerGetsNoTimeDoesTheWorkItself) {
    struct Work {
        WorkClaim claim;
        bool dropped = false;
        bool done = false;
        int result = 0;
        bool worker_finished = false;
    };
    auto work = std::make_shared<Work>();
    std::atomic<bool> let_go{false};
    run_on_worker([work, &let_go] {
        if (!claim_work(work->claim, work->dropped)) return;
        while (!let_go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        publish_result([&] {
            if (!work->done) work->result = 1;
            work->done = true;
            work->worker_finished = true;
        });
    });
    const auto guard = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!check_published([&] { return work->claim.started; }) && std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(check_published([&] { return work->claim.idle; }));
    const int again_before = load_stats().decoded_again;
    take_work(work->claim, work->dropped, work->done, [&] {
        publish_result([&] {
            if (!work->done) work->result = 2;
            work->done = true;
        });
    });
    EXPECT_TRUE(check_published([&] { return work->result == 2; }));
    EXPECT_EQ(load_stats().decoded_again, again_before + 1);
    let_go = true;
    wait_for_workers([&] { return work->worker_finished; });
    EXPECT_TRUE(check_published([&] { return work->result == 2; }));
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
    audio_output_is_open();  // the open ahead has returned
#ifdef __SANITIZE_ADDRESS__
    EXPECT_EQ(g_workers_at_a_fork, 0) << g_forks << " forks";
#endif
    // The threads are there once released (named as they are made); a last guard of a minute.
    // No job is waited for: on cores other programs keep busy the idle-class workers may
    // take minutes to work through the start-up's queue.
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

std::atomic<bool> g_exiting{false};  // the child's exit has begun
std::atomic<bool> g_part_queued{false};

// The child: one worker, whose job queues an urgent part (as a music track's segments are
// queued) and waits for it only once the exit has begun and the pool's end has had time
// to look at its queue.
[[noreturn]] void exit_while_a_job_waits_for_its_part() {
    cpu_set_t allowed;
    sched_getaffinity(0, sizeof allowed, &allowed);
    int first = 0;
    while (!CPU_ISSET(first, &allowed)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    sched_setaffinity(0, sizeof one, &one);
    if (worker_count() != 1) _exit(3);
    std::atexit([] { g_exiting = true; });  // after the pool's start: runs before its end
    run_on_worker([] {
        bool part_done = false;
        run_on_worker([&part_done] { publish_result([&] { part_done = true; }); }, true);
        g_part_queued = true;
        while (!g_exiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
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
    int status = 0;
    pid_t ended = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(EXIT_GUARD_MS);
    while ((ended = waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (ended == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    ASSERT_EQ(ended, child) << "the exit hung with a job waiting for its part";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3: the child had more than one worker";
}

#include "platform/loading/load_stats.h"

#include <time.h>

#include <atomic>
#include <chrono>

namespace {
std::atomic<int64_t> g_picture_wait{0};
std::atomic<int64_t> g_sound_wait{0};
std::atomic<int64_t> g_picture_worker{0};
std::atomic<int64_t> g_sound_worker{0};
std::atomic<int64_t> g_worker_wait{0};
}  // namespace

LoadStats load_stats() {
    LoadStats s;
    s.picture_wait_us = g_picture_wait.load();
    s.sound_wait_us = g_sound_wait.load();
    s.picture_worker_us = g_picture_worker.load();
    s.sound_worker_us = g_sound_worker.load();
    s.worker_wait_us = g_worker_wait.load();
    return s;
}

void add_picture_wait_us(int64_t us) { g_picture_wait += us; }
void add_sound_wait_us(int64_t us) { g_sound_wait += us; }
void add_picture_worker_us(int64_t us) { g_picture_worker += us; }
void add_sound_worker_us(int64_t us) { g_sound_worker += us; }

void add_worker_wait_us(int64_t us) { g_worker_wait += us; }

int64_t load_stats_now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t load_stats_thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

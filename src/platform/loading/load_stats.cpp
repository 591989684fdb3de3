/*
 * Reads the steady clock and the calling thread's CPU clock as whole microseconds; only
 * differences between two readings are meaningful.
 */
#include "platform/loading/load_stats.h"

#include <time.h>

#include <chrono>

int64_t load_stats_now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t load_stats_thread_cpu_us() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

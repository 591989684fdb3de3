// Running totals of the loading layer, for the start-up benchmark: how long the caller's
// thread spent inside picture and sound loads, and the CPU time of the decodes on the
// loading layer's worker threads beside it. Any thread adds to them.
#pragma once
#include <atomic>
#include <cstdint>

struct LoadStats {
    std::atomic<int64_t> picture_wait_us{0};    // the caller's time inside load_image / load_strip
    std::atomic<int64_t> sound_wait_us{0};      // the caller's time inside load_sound
    std::atomic<int64_t> picture_worker_us{0};  // CPU time of picture decodes on worker threads
    std::atomic<int64_t> sound_worker_us{0};    // CPU time of sound decodes on worker threads
    std::atomic<int64_t> worker_wait_us{0};     // the caller's wait for decodes a worker had begun
};

// The program's one set of totals.
inline LoadStats& load_stats() {
    static LoadStats totals;
    return totals;
}

// Microseconds of a steady clock, for the totals above (not the game's clock seam).
int64_t load_stats_now_us();
// Microseconds of CPU time the calling thread has used.
int64_t load_stats_thread_cpu_us();

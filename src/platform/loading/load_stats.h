// Running totals of the loading layer, for the start-up benchmark: how long the caller's
// thread spent inside picture and sound loads, and the CPU time of the decodes on the
// loading layer's worker threads beside it.
#pragma once
#include <cstdint>

struct LoadStats {
    int64_t picture_wait_us = 0;    // the caller's time inside load_image / load_strip
    int64_t sound_wait_us = 0;      // the caller's time inside load_sound
    int64_t picture_worker_us = 0;  // CPU time of picture decodes on worker threads
    int64_t sound_worker_us = 0;    // CPU time of sound decodes on worker threads
    int64_t worker_wait_us = 0;     // the caller's time waiting for decodes a worker had begun
};

LoadStats load_stats();

// Adds to the totals (any thread).
void add_picture_wait_us(int64_t us);
void add_sound_wait_us(int64_t us);
void add_picture_worker_us(int64_t us);
void add_sound_worker_us(int64_t us);
void add_worker_wait_us(int64_t us);

// Microseconds of a steady clock, for the totals above (not the game's clock seam).
int64_t load_stats_now_us();
// Microseconds of CPU time the calling thread has used.
int64_t load_stats_thread_cpu_us();

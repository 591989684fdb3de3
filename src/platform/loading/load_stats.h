// Running totals of the loading layer, for the start-up benchmark: how long the caller's
// thread spent inside picture and sound loads, and the wall-clock spans of the decodes on
// the loading layer's worker threads beside it (each from its start to its end, time the
// thread was not running included: they grow when other threads take the cores).
#pragma once
#include <cstdint>

struct LoadStats {
    int64_t picture_wait_us = 0;    // the caller's time inside load_image / load_strip
    int64_t sound_wait_us = 0;      // the caller's time inside load_sound
    int64_t picture_worker_us = 0;  // spans of picture decodes on worker threads, summed
    int64_t sound_worker_us = 0;    // spans of sound decodes on worker threads, summed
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

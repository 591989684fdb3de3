#include "platform/system/chance.h"

#include <utility>

namespace {
uint64_t g_state = 0x853c49e6748fea9bULL;  // generator state
int64_t g_draws = 0;                       // draws since the last seed

// splitmix64: small, fast, and every seed gives a well-mixed sequence.
uint64_t next_u64() {
    ++g_draws;
    uint64_t z = (g_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

void seed_random(int32_t seed) {
    g_state = static_cast<uint64_t>(static_cast<uint32_t>(seed)) * 0x2545f4914f6cdd1dULL + 1;
    g_draws = 0;
}

int rand_int(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    return static_cast<int>(lo + static_cast<int64_t>(next_u64() % span));
}

float rand_float(float lo, float hi) {
    // 24 random bits give a float in [0, 1) exactly.
    float unit = static_cast<float>(next_u64() >> 40) * (1.0f / 16777216.0f);
    float v = lo + (hi - lo) * unit;
    if (hi > lo && v >= hi) v = lo;
    return v;
}

int64_t random_draws_since_seed() { return g_draws; }

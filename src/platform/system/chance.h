// The one seeded random generator of the game. Every random draw goes through here, so a
// test that seeds it (or fixes the clock it is seeded from) replays a game exactly.
#pragma once
#include <cstdint>

// Restarts the sequence from seed; also restarts the draw count.
void seed_random(int32_t seed);
// A whole number from lo to hi, both ends included (the ends are swapped when hi < lo).
int rand_int(int lo, int hi);
// A float from lo up to hi: lo <= v < hi.
float rand_float(float lo, float hi);
// Draws made since the last seed_random (both kinds count).
int64_t random_draws_since_seed();

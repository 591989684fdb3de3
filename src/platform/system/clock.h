// The millisecond clock. The real clock reads the system's monotonic time; the virtual
// clock (tests) only moves when told to, and frame pacing advances it without waiting.
#pragma once
#include <cstdint>

// Milliseconds on the current clock, as the game reads it (32-bit, wraps after ~24 days).
int32_t millisecs();

void clock_use_real();
void clock_use_virtual(int64_t start_ms = 0);
// Virtual clock only: moves time forward by ms.
void clock_advance(int64_t ms);
// Returns once the clock reads at least ms: the real clock sleeps, the virtual one jumps.
void clock_wait_until(int64_t ms);
// The clock as a 64-bit count, for pacing arithmetic.
int64_t clock_now_ms();

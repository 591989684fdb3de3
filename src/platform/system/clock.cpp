#include "platform/system/clock.h"

#include <chrono>
#include <thread>

namespace {
bool g_virtual = false;     // tests run on the virtual clock
int64_t g_virtual_ms = 0;   // its current reading

int64_t real_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t clock_now_ms() { return g_virtual ? g_virtual_ms : real_ms(); }
int32_t millisecs() { return static_cast<int32_t>(static_cast<uint32_t>(clock_now_ms())); }

void clock_use_real() { g_virtual = false; }
void clock_use_virtual(int64_t start_ms) {
    g_virtual = true;
    g_virtual_ms = start_ms;
}
void clock_advance(int64_t ms) {
    if (g_virtual && ms > 0) g_virtual_ms += ms;
}

void clock_wait_until(int64_t ms) {
    if (g_virtual) {
        if (ms > g_virtual_ms) g_virtual_ms = ms;
        return;
    }
    // Until the moment the clock turns to ms, not a whole number of milliseconds from a
    // reading that may already be most of a millisecond old.
    using namespace std::chrono;
    if (ms > real_ms()) std::this_thread::sleep_until(steady_clock::time_point(milliseconds(ms)));
}

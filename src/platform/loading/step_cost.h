// The cost of a step of spare-time work, per unit of its size (a byte, a pixel), from the
// last few measures: the highest of them, so that one fast measure does not make the next
// step overrun, and one slow one is forgotten after a few. Before any measure it is the
// first guess; while steps wait for it, it lowers slowly, so that a passing slowness does
// not hold every later step back for good. Every step is allowed a fixed cost more.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/loading/load_stats.h"

class StepCost {
public:
    explicit StepCost(double first_guess) { recent_.fill(first_guess); }

    // Units of a step begun now that end by deadline_us (load_stats_now_us); a caller that
    // finds too few to begin says so with waited().
    double units_until(int64_t deadline_us) const {
        return (deadline_us - load_stats_now_us() - STEP_US) / per_unit();
    }
    // True when a step of this size, begun now, ends by deadline_us; else it waits.
    bool fits(double units, int64_t deadline_us) {
        if (units_until(deadline_us) >= units) return true;
        waited();
        return false;
    }
    void waited() {
        for (double& r : recent_) r *= 0.95;
    }
    // Runs step, of this size, and notes its cost.
    template <typename Step>
    void run(double units, Step step) {
        const int64_t t0 = load_stats_now_us();
        step();
        measured(static_cast<double>(load_stats_now_us() - t0), units);
    }

private:
    static constexpr double STEP_US = 300;                // the fixed cost allowed a step
    static constexpr double MEASURE_MIN_UNITS = 16 << 10;  // smaller steps time their fixed cost
    double per_unit() const { return *std::max_element(recent_.begin(), recent_.end()); }
    void measured(double us, double units) {
        if (units < MEASURE_MIN_UNITS) return;
        if (!measures_) recent_.fill(us / units);
        recent_[measures_++ % recent_.size()] = us / units;
    }
    std::array<double, 4> recent_{};
    unsigned measures_ = 0;
};

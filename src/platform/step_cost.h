// The cost of a step of spare-time work, per unit of its size (a byte, a pixel), from the
// last few measures: the highest of them, so that one fast measure does not make the next
// step overrun, and one slow one is forgotten after a few. Before any measure it is the
// first guess; while steps wait for it, it lowers slowly, so that a passing slowness does
// not hold every later step back for good.
#pragma once
#include <algorithm>
#include <array>

class StepCost {
public:
    explicit StepCost(double first_guess) { recent_.fill(first_guess); }
    double per_unit() const { return *std::max_element(recent_.begin(), recent_.end()); }
    void measured(double us, double units) {
        if (units < MEASURE_MIN_UNITS) return;  // smaller steps time their fixed cost
        if (!measures_) recent_.fill(us / units);
        recent_[measures_++ % recent_.size()] = us / units;
    }
    void waited() {
        for (double& r : recent_) r *= 0.95;
    }

private:
    static constexpr double MEASURE_MIN_UNITS = 16 << 10;
    std::array<double, 4> recent_{};
    unsigned measures_ = 0;
};

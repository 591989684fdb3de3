#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "support/blank_backend.h"
#include "support/headless.h"

namespace {
// The clock reading at each presented frame.
std::vector<int64_t> g_times;

// A backend that notes each finish and show of a frame with the clock's reading.
class FrameCallLog : public BlankBackend {
public:
    explicit FrameCallLog(std::vector<std::string>* log) : log_(log) {}
    void finish_frame() override { note("finish"); }
    void show_frame(bool) override { note("show"); }

private:
    void note(const char* what) { log_->push_back(what + std::string(" ") + std::to_string(clock_now_ms())); }
    std::vector<std::string>* log_;
};
}  // namespace

TEST(DisplayPacing, SixtyFramesTakeOneSecondIn16_17_17) {
    start_headless(5000);
    set_frame_hook([] { g_times.push_back(clock_now_ms()); });
    for (int i = 0; i < 60; ++i) present_frame();
    ASSERT_EQ(g_times.size(), 60u);
    EXPECT_EQ(g_times.back(), 6000);
    int64_t last = 5000;
    for (size_t i = 0; i < g_times.size(); ++i) {
        int64_t expect = i % 3 == 0 ? 16 : 17;
        EXPECT_EQ(g_times[i] - last, expect) << "frame " << i;
        last = g_times[i];
    }
}

TEST(DisplayPacing, ALateFrameIsShownAtOnceAndNotMadeUp) {
    start_headless(0);
    set_frame_hook([] {
        g_times.push_back(clock_now_ms());
        if (g_times.size() == 10) clock_advance(40);  // the next frame's work runs long
    });
    for (int i = 0; i < 20; ++i) present_frame();
    EXPECT_EQ(g_times[10] - g_times[9], 40);  // no wait on top of the 40 ms
    for (size_t i = 11; i < g_times.size(); ++i) {
        int64_t d = g_times[i] - g_times[i - 1];
        EXPECT_TRUE(d == 16 || d == 17) << "frame " << i << " took " << d;
    }
}

TEST(DisplayPacing, ReopeningRestartsThePacingAndCountsAGeneration) {
    start_headless(0);
    int generation = display_generation();
    for (int i = 0; i < 5; ++i) present_frame();
    clock_advance(1000);
    ASSERT_TRUE(open_display(800, 600, 24, 60, 2));
    EXPECT_TRUE(display_is_fullscreen());
    EXPECT_EQ(display_generation(), generation + 1);
    set_frame_hook([] { g_times.push_back(clock_now_ms()); });
    int64_t opened = clock_now_ms();
    present_frame();
    EXPECT_EQ(g_times[0] - opened, 16);  // timed from the open, nothing owed from before
}

TEST(DisplayPacing, AFrameIsFinishedBeforeItsWaitAndShownAtItsTime) {
    start_headless(1000);
    std::vector<std::string> log;
    install_display_backend(new FrameCallLog(&log));
    ASSERT_TRUE(open_display(800, 600, 0, 60, 0));
    present_frame();
    clock_advance(5);  // the next frame's own work
    present_frame();
    clock_advance(30);  // a frame whose work runs past its time
    present_frame();
    EXPECT_EQ(log, (std::vector<std::string>{"finish 1000", "show 1016", "finish 1021", "show 1033", "finish 1063",
                                             "show 1063"}));
    start_headless();  // the recorder back for the tests that follow
}

// The real clock's wait ends when the clock turns to the millisecond asked for: never
// before it, and not a fraction of a millisecond after it for a wait begun late in a
// millisecond (a frame's time would then slip by up to a millisecond). Each wait begins
// 0.9 ms or more into a millisecond; a busy machine may wake some of them late, but not all.
TEST(DisplayPacing, TheRealClockWaitEndsAsTheClockTurnsToItsMillisecond) {
    using namespace std::chrono;
    clock_use_real();
    const auto now_us = [] { return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count(); };
    int64_t least_us = INT64_MAX;
    for (int i = 0; i < 20; ++i) {
        while (now_us() % 1000 < 900) {
        }
        const int64_t due = clock_now_ms() + 3;
        clock_wait_until(due);
        const int64_t after_us = now_us();
        EXPECT_GE(clock_now_ms(), due);
        least_us = std::min(least_us, after_us - due * 1000);
    }
    EXPECT_LT(least_us, 500) << "every wait ended at least " << least_us << " us after its millisecond";
}

// Each frame is due one step after the one before it; a frame presented after its time
// keeps that time as its due time (it is shown at once), and the next is due one step
// after it was found late.
TEST(DisplayPacing, EachFrameIsDueOneStepAfterTheOneBeforeIt) {
    start_headless(1000);
    std::vector<int64_t> due, shown;
    set_frame_hook([&] {
        due.push_back(last_frame_due_ms());
        shown.push_back(clock_now_ms());
        if (due.size() == 4) clock_advance(30);  // the fifth frame's work runs long
    });
    for (int i = 0; i < 7; ++i) present_frame();
    const std::vector<int64_t> want_due = {1016, 1033, 1050, 1066, 1083, 1113, 1129};
    EXPECT_EQ(due, want_due);
    EXPECT_EQ(shown[4], 1096);  // found late at 1096 and shown then
    EXPECT_EQ(shown[5], 1113);
    set_frame_hook(nullptr);
}

// Start-up time, from the process start to the end of the start-up, in fresh processes
// on 4 cores with the OpenGL backend (run it under Xvfb), split into the splash fades, the
// time the start-up waits for picture decoding and for sound and music decoding, and
// everything else. The CPU time of the decodes on worker threads beside the start-up is
// printed too, and how the fades' frames kept their times: the fades' own duration against
// the 124 frames' 2.07 s, the frames shown more than a millisecond after their time, and
// apart from those the frames whose show began that late (the rest of a late frame's delay
// is the show itself: the renderer's copy reaching the X server's screen).
//
// Beside each start-up runs a control: the same four fades (the same pictures, draws and
// pacing) in a fresh process with nothing decoding or loading beside them, the pictures
// decoded before the first and a pause where the start-up's steps stand before the first
// frames of the second and fourth. Its late frames are this machine's own, not the loading's.
//
// The runs keep to the first 4 cores this program may use, so `taskset -c 4-7` puts them
// on cores 4 to 7. What else ran on those cores meanwhile (Xvfb, other programs) is printed
// last, as a share of their time: figures taken beside other work are not the program's.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "pass_on_backend.h"
#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/loading/load_stats.h"
#include "startup/process_entry.h"
#include "platform/files/store.h"
#include "startup/display_modes.h"
#include "startup/splash_images.h"
#include "startup/startup_sequence.h"
#include "startup/startup_settings.h"

namespace {

constexpr int RUNS = 7;            // fresh processes measured
constexpr int CORES = 4;           // cores the runs may use
constexpr int FADES = 4;           // splash fades of the start-up
constexpr int FADE_FRAMES = 31;    // frames of one fade
constexpr double SLACK_MS = 500;   // the start-up's allowance beyond the fades
constexpr int64_t LATE_NS = 1000000;  // a frame shown later than this after its time is late
constexpr int STEPS_PAUSE_MS = 50;    // the control's stand-in for the steps between fades

// The OpenGL backend with a stopwatch: a frame runs from its first call after the last
// shown frame to the end of its show, so the sum over the start-up's frames is the time
// of its splash fades (pacing waits included). Every other call goes straight through.
//
// A frame's time is when it was due by the pacing; the first frame of a fade that follows
// other start-up steps (the first, second and fourth fades) is shown at once, so its time
// is when its drawing was finished. It is late when its show ends more than LATE_NS after.
class TimedBackend : public bench::PassOnBackend {
public:
    using PassOnBackend::PassOnBackend;
    bool open(int w, int h, int depth, int hz, const std::string& title) override {
        const int64_t t0 = bench::now_ns();
        bool ok = PassOnBackend::open(w, h, depth, hz, title);
        open_ns += bench::now_ns() - t0;
        return ok;
    }
    void clear(const DrawState& s) override {
        mark();
        PassOnBackend::clear(s);
    }
    void draw_image(Image& img, int cell, float x, float y, const DrawState& s) override {
        mark();
        PassOnBackend::draw_image(img, cell, x, y, s);
    }
    void draw_rect(float x, float y, float w, float h, const DrawState& s) override {
        mark();
        PassOnBackend::draw_rect(x, y, w, h, s);
    }
    void draw_text(const std::string& t, float x, float y, const DrawState& s) override {
        mark();
        PassOnBackend::draw_text(t, x, y, s);
    }
    void finish_frame() override {
        PassOnBackend::finish_frame();
        finished_ns_ = bench::now_ns();
    }
    void show_frame(bool wait) override {
        const int64_t show_begun_ns = bench::now_ns();
        PassOnBackend::show_frame(wait);
        const int64_t shown_ns = bench::now_ns();
        show_ns.push_back(static_cast<double>(shown_ns - show_begun_ns));
        if (frame_start_ns_ >= 0) frames_ns += shown_ns - frame_start_ns_;
        frame_start_ns_ = -1;
        const int in_fade = frames % FADE_FRAMES, fade = frames / FADE_FRAMES;
        const bool after_steps = in_fade == 0 && fade != 2;  // the third fade follows the second
        const int64_t due_ns = after_steps ? finished_ns_ : last_frame_due_ms() * 1000000;
        const int64_t late_by = shown_ns - due_ns;
        if (late_by > LATE_NS) {
            ++late;
            if (after_steps) ++late_after_steps;
        }
        if (show_begun_ns - due_ns > LATE_NS) ++begun_late;
        if (late_by > worst_late_ns) worst_late_ns = late_by;
        ++frames;
    }
    bool probe_retrace_pacing() override {
        const int64_t t0 = bench::now_ns();
        bool steady = PassOnBackend::probe_retrace_pacing();
        open_ns += bench::now_ns() - t0;
        return steady;
    }

    int64_t frames_ns = 0;
    int frames = 0;
    int late = 0;              // frames shown late
    int late_after_steps = 0;  // of them, first frames of fades after other steps
    int begun_late = 0;        // frames whose show began more than LATE_NS after their time
    std::vector<double> show_ns;  // each show's time (the swap: the copy reaching the screen)
    int64_t worst_late_ns = 0;
    int64_t open_ns = 0;  // the display open, its retrace probe included

private:
    void mark() {
        if (frame_start_ns_ < 0) frame_start_ns_ = bench::now_ns();
    }
    int64_t frame_start_ns_ = -1;
    int64_t finished_ns_ = 0;
};

// Prints the figures of the frames shown so far in this process on one line, and ends it.
int print_figures(const TimedBackend* timed) {
    const int64_t end_ns = bench::now_ns();
    const LoadStats& s = load_stats();
    std::printf("%lld %lld %d %lld %lld %lld %lld %lld %d %d %lld %d %.0f %lld\n", static_cast<long long>(end_ns),
                static_cast<long long>(timed->frames_ns / 1000), timed->frames,
                static_cast<long long>(s.picture_wait_us), static_cast<long long>(s.sound_wait_us),
                static_cast<long long>(s.picture_worker_us), static_cast<long long>(s.sound_worker_us),
                static_cast<long long>(timed->open_ns / 1000), timed->late, timed->late_after_steps,
                static_cast<long long>(timed->worst_late_ns / 1000), timed->begun_late,
                bench::quantile(timed->show_ns, 0.5) / 1000, static_cast<long long>(s.worker_wait_us));
    std::fflush(stdout);
    _exit(0);  // the audio output's thread and the display go with the process
}

TimedBackend* install_timed_backend() {
    auto* timed = new TimedBackend(make_gl_backend());
    install_display_backend(timed);
    return timed;
}

// One start-up in this process.
int run_once() {
    TimedBackend* timed = install_timed_backend();
    prepare_process();
    run_startup_sequence();
    return print_figures(timed);
}

// The control: the start-up's display and its four fades alone, no decoding beside them.
int run_fades_alone() {
    TimedBackend* timed = install_timed_backend();
    prepare_process();
    register_embedded_assets();
    set_app_title(application_title());
    open_display_from_flag();
    const auto steps = [] { std::this_thread::sleep_for(std::chrono::milliseconds(STEPS_PAUSE_MS)); };
    load_splash_images_and_fade_in();  // the pictures decode here, on this thread
    steps();
    Poll_Loading_Screen(1, 200);
    Poll_Loading_Screen(2, 100);
    steps();
    Poll_Loading_Screen(2, 200);
    return print_figures(timed);
}

// The figures one run printed; false when it printed none.
struct Run {
    long long end_ns = 0, fades_us = 0, pic_us = 0, snd_us = 0, pic_w = 0, snd_w = 0, open_us = 0, worst_us = 0,
              worker_wait_us = 0;
    int frames = 0, late_n = 0, late_steps_n = 0, begun_late_n = 0;
    double show_us = 0;
    int64_t launch_ns = 0;
};

bool run_child(const char* mode, Run& r) {
    std::istringstream in(bench::last_line(bench::run_self(mode, r.launch_ns)));
    return static_cast<bool>(in >> r.end_ns >> r.fades_us >> r.frames >> r.pic_us >> r.snd_us >> r.pic_w >> r.snd_w >>
                             r.open_us >> r.late_n >> r.late_steps_n >> r.worst_us >>
                             r.begun_late_n >> r.show_us >> r.worker_wait_us);
}

// The late-frame figures of a set of runs.
struct FrameFigures {
    std::vector<double> fades, late, late_steps, worst_late, begun_late, show_median;
    void add(const Run& r) {
        fades.push_back(r.fades_us / 1e3);
        late.push_back(r.late_n);
        late_steps.push_back(r.late_steps_n);
        worst_late.push_back(r.worst_us / 1e3);
        begun_late.push_back(r.begun_late_n);
        show_median.push_back(r.show_us / 1e3);
    }
    void print() const {
        bench::print_min_median_max("frames shown over 1 ms late (of 124)", late, "");
        bench::print_min_median_max("  of them first frames after steps", late_steps, "");
        bench::print_min_median_max("  the latest frame, after its time", worst_late, "ms");
        bench::print_min_median_max("frames whose show began over 1 ms late", begun_late, "");
        bench::print_min_median_max("a show's time (the swap), median", show_median, "ms");
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--one-start-up") == 0) return run_once();
    if (argc > 1 && std::strcmp(argv[1], "--fades-alone") == 0) return run_fades_alone();
    const int cores = bench::keep_to_cores(CORES);
    std::vector<double> total, pictures, sounds, rest, pic_workers, snd_workers, opens, others, worker_wait;
    FrameFigures startup, control;
    for (int i = 0; i < RUNS; ++i) {
        Run r, c;
        const int64_t busy_before = bench::busy_ns_of_allowed_cores();
        const bool ran = run_child("--one-start-up", r);
        const int64_t busy = bench::busy_ns_of_allowed_cores() - busy_before, wall = bench::now_ns() - r.launch_ns;
        const int64_t child_cpu_ns = bench::last_child_cpu_ns();
        if (!ran || !run_child("--fades-alone", c)) {
            std::printf("start-up: a run failed (is there an X display? run under xvfb-run)\n");
            return 1;
        }
        const double t = (r.end_ns - r.launch_ns) / 1e6;
        total.push_back(t);
        pictures.push_back(r.pic_us / 1e3);
        sounds.push_back(r.snd_us / 1e3);
        rest.push_back(t - (r.fades_us + r.pic_us + r.snd_us) / 1e3);
        opens.push_back(r.open_us / 1e3);
        pic_workers.push_back(r.pic_w / 1e3);
        snd_workers.push_back(r.snd_w / 1e3);
        worker_wait.push_back(r.worker_wait_us / 1e3);
        startup.add(r);
        control.add(c);
        if (busy > 0 && cores > 0)
            others.push_back(100.0 * static_cast<double>(busy - child_cpu_ns) / (static_cast<double>(wall) * cores));
        for (const Run* run : {&r, &c})
            if (run->frames != FADES * FADE_FRAMES)
                std::printf("  (run %d showed %d frames, not %d)\n", i + 1, run->frames, FADES * FADE_FRAMES);
    }
    const double prescribed = FADES * FADE_FRAMES * 1000.0 / 60.0;
    std::printf("start-up, launch to the end of the start-up: %d runs on %d cores, min / median / max\n", RUNS,
                cores);
    bench::print_min_median_max("whole start-up", total, "ms");
    bench::print_min_median_max("splash fades (4 x 31 frames)", startup.fades, "ms");
    bench::print_min_median_max("waiting for picture loads", pictures, "ms");
    bench::print_min_median_max("waiting for sound/music decoding", sounds, "ms");
    bench::print_min_median_max("  of the loads' waits, on a worker's decode", worker_wait, "ms");
    bench::print_min_median_max("everything else", rest, "ms");
    bench::print_min_median_max("  of it the display open", opens, "ms");
    bench::print_min_median_max("pictures decoded on workers", pic_workers, "ms of CPU");
    bench::print_min_median_max("sounds decoded on workers", snd_workers, "ms of CPU");
    startup.print();
    if (!others.empty()) bench::print_min_median_max("cores' time taken by other processes", others, "%");
    std::printf("control, the four fades alone in a fresh process after each start-up (nothing decoding):\n");
    bench::print_min_median_max("splash fades (4 x 31 frames)", control.fades, "ms");
    control.print();
    std::printf("  fades' own duration, median %.1f ms against the prescribed %.1f ms (124 frames at 60 Hz)\n",
                bench::quantile(startup.fades, 0.5), prescribed);
    std::printf("  target: at most %.1f ms (fades + %.0f ms): median %s; frames late at the median: %s (control: %s)\n",
                prescribed + SLACK_MS, SLACK_MS,
                bench::quantile(total, 0.5) <= prescribed + SLACK_MS ? "met" : "missed",
                bench::quantile(startup.late, 0.5) == 0 ? "none" : "some",
                bench::quantile(control.late, 0.5) == 0 ? "none" : "some");
    return 0;
}

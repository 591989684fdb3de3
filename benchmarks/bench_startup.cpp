// Start-up time, from the process start to the end of the start-up, in fresh processes
// on 4 cores with the OpenGL backend (run it under Xvfb), split into the splash fades, the
// time the start-up waits for picture decoding and for sound and music decoding, and
// everything else. The decoding done on worker threads beside the start-up is printed too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "bench_support.h"
#include "pass_on_backend.h"
#include "platform/backend.h"
#include "platform/load_stats.h"
#include "startup/process_entry.h"
#include "startup/startup_sequence.h"

namespace {

constexpr int RUNS = 7;            // fresh processes measured
constexpr int CORES = 4;           // cores the runs may use
constexpr int FADES = 4;           // splash fades of the start-up
constexpr int FADE_FRAMES = 31;    // frames of one fade
constexpr double SLACK_MS = 500;   // the start-up's allowance beyond the fades

// The OpenGL backend with a stopwatch: a frame runs from its first call after the last
// shown frame to the end of its show, so the sum over the start-up's frames is the time
// of its splash fades (pacing waits included). Every other call goes straight through.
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
    void show_frame(bool wait) override {
        PassOnBackend::show_frame(wait);
        if (frame_start_ns_ >= 0) frames_ns += bench::now_ns() - frame_start_ns_;
        frame_start_ns_ = -1;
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
    int64_t open_ns = 0;  // the display open, its retrace probe included

private:
    void mark() {
        if (frame_start_ns_ < 0) frame_start_ns_ = bench::now_ns();
    }
    int64_t frame_start_ns_ = -1;
};

// One start-up in this process; prints its figures on one line.
int run_once() {
    auto* timed = new TimedBackend(make_gl_backend());
    install_display_backend(timed);
    prepare_process();
    run_startup_sequence();
    const int64_t end_ns = bench::now_ns();
    const LoadStats s = load_stats();
    std::printf("%lld %lld %d %lld %lld %lld %lld %lld %lld %d\n", static_cast<long long>(end_ns),
                static_cast<long long>(timed->frames_ns / 1000), timed->frames,
                static_cast<long long>(s.picture_wait_us), static_cast<long long>(s.sound_wait_us),
                static_cast<long long>(s.picture_worker_us), static_cast<long long>(s.sound_worker_us),
                static_cast<long long>(timed->open_ns / 1000), static_cast<long long>(s.picture_ahead_us),
                s.pictures_ahead);
    std::fflush(stdout);
    _exit(0);  // the audio output's thread and the display go with the process
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--one-start-up") == 0) return run_once();
    const int cores = bench::keep_to_cores(CORES);
    std::vector<double> total, fades, pictures, sounds, rest, pic_workers, snd_workers, opens, ahead, ahead_count;
    for (int i = 0; i < RUNS; ++i) {
        int64_t launch_ns = 0;
        std::istringstream in(bench::last_line(bench::run_self("--one-start-up", launch_ns)));
        long long end_ns = 0, fades_us = 0, pic_us = 0, snd_us = 0, pic_w = 0, snd_w = 0, open_us = 0, ahead_us = 0;
        int frames = 0, ahead_n = 0;
        if (!(in >> end_ns >> fades_us >> frames >> pic_us >> snd_us >> pic_w >> snd_w >> open_us >> ahead_us >>
              ahead_n)) {
            std::printf("start-up: a run failed (is there an X display? run under xvfb-run)\n");
            return 1;
        }
        const double t = (end_ns - launch_ns) / 1e6;
        total.push_back(t);
        fades.push_back(fades_us / 1e3);
        pictures.push_back(pic_us / 1e3);
        sounds.push_back(snd_us / 1e3);
        rest.push_back(t - (fades_us + pic_us + snd_us) / 1e3);
        opens.push_back(open_us / 1e3);
        pic_workers.push_back(pic_w / 1e3);
        snd_workers.push_back(snd_w / 1e3);
        ahead.push_back(ahead_us / 1e3);
        ahead_count.push_back(ahead_n);
        if (frames != FADES * FADE_FRAMES)
            std::printf("  (run %d showed %d frames, not %d)\n", i + 1, frames, FADES * FADE_FRAMES);
    }
    const double prescribed = FADES * FADE_FRAMES * 1000.0 / 60.0;
    std::printf("start-up, launch to the end of the start-up: %d runs on %d cores, min / median / max\n", RUNS,
                cores);
    bench::print_min_median_max("whole start-up", total, "ms");
    bench::print_min_median_max("splash fades (4 x 31 frames)", fades, "ms");
    bench::print_min_median_max("waiting for picture loads", pictures, "ms");
    bench::print_min_median_max("waiting for sound/music decoding", sounds, "ms");
    bench::print_min_median_max("everything else", rest, "ms");
    bench::print_min_median_max("  of it the display open", opens, "ms");
    bench::print_min_median_max("pictures decoded on workers", pic_workers, "ms of work");
    bench::print_min_median_max("sounds decoded on workers", snd_workers, "ms of work");
    bench::print_min_median_max("textures made in the fades' spare time", ahead, "ms of work");
    bench::print_min_median_max("  pictures whose texture was made there", ahead_count, "");
    std::printf("  prescribed fades %.1f ms; target: at most %.1f ms (fades + %.0f ms): median %s\n", prescribed,
                prescribed + SLACK_MS, SLACK_MS, bench::quantile(total, 0.5) <= prescribed + SLACK_MS ? "met" : "missed");
    return 0;
}

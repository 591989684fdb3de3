// Frame cost of a busy board: a level in play with two groups exploding one after the
// other, a third group painted and held with its glow, the floating numbers and captions,
// the score and meter, and the hand cursor over the level's background. Printed: the CPU
// time of the game's thread per frame (median, 99th percentile, worst) on the recorder and
// on the OpenGL backend (run it under Xvfb), each in a fresh process. The clock is virtual,
// so no frame waits for its time.
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "arena_view/arena_view_startup.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/view_play.h"
#include "bench_support.h"
#include "effects/rainbows.h"
#include "flow/png_font.h"
#include "support/gl_screen.h"

namespace {

constexpr int CYCLES = 12;        // level starts, each played through the busy part
constexpr int HOLD_FRAMES = 60;   // frames the painted group is held at the end of a cycle

const std::vector<std::string> BOARD = {
    "14345122", "32222245", "51534212", "23451234", "45123451",
    "12345123", "35412345", "51431512", "23444234", "45123451",
};
const Cells PAIR = {{6, 0}, {7, 0}};
const Cells SEVEN = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
const Cells FIVE = {{2, 6}, {2, 7}, {2, 8}, {3, 8}, {4, 8}};

void load_pictures() {
    set_auto_center_handles(true);
    load_score_digit_image();
    load_meter_twirl_image();
    load_score_twirl_image();
    load_meter_images();
    load_text_and_back_layer_images();
    load_hand_and_block_strips();
    load_board_images();
    load_rainbow_colour_images();
    PngFont::Init();
    create_floating_number_tables();
    create_text_sprite_slots();
    Counter_Effect_Init();
}

bool g_measuring = false;
int64_t g_last_cpu_ns = 0;
std::vector<double> g_frame_us;

void on_frame() {
    const int64_t cpu = bench::now_ns(CLOCK_THREAD_CPUTIME_ID);
    if (g_measuring) g_frame_us.push_back((cpu - g_last_cpu_ns) / 1e3);
    g_last_cpu_ns = cpu;
}

int run_scene(bool gl) {
    if (gl) {
        if (!start_gl_display(false)) return 1;
    } else {
        start_headless(0);
    }
    create_level_tables();
    Init_Level_Structure();
    load_pictures();
    if (!ingameblock1Image_set1 || !arenaFramesImage1) return 1;
    view_background = load_image("incbin::gfx/bg/bg2.png", IMAGE_DEFAULT);
    view_hand = true;
    set_frame_hook(on_frame);
    int exploded = 0;
    for (int cycle = 0; cycle < CYCLES; ++cycle) {
        start_view_level(2, &BOARD);
        Set_Arena_Frame_Color(1);
        view_mouse_to(6, 5, 200);  // faded in, the sweep over
        g_last_cpu_ns = bench::now_ns(CLOCK_THREAD_CPUTIME_ID);
        g_measuring = true;
        for (const Cells* group : {&PAIR, &SEVEN}) {
            view_paint(*group);
            view_release();
            present_frame();
            if (arenaGrid_Explode_Anim_On[(*group)[0].first][(*group)[0].second] == 1) ++exploded;
            view_frames(4);
        }
        view_paint(FIVE);
        view_frames(HOLD_FRAMES);
        g_measuring = false;
        input_mouse_button(MOUSE_LEFT, false);
    }
    std::printf("%zu %.1f %.1f %.1f %d\n", g_frame_us.size(), bench::quantile(g_frame_us, 0.5),
                bench::quantile(g_frame_us, 0.99), bench::quantile(g_frame_us, 1.0), exploded);
    std::fflush(stdout);
    _exit(0);
}

void report(const char* name, const char* arg) {
    int64_t launch = 0;
    std::istringstream in(bench::last_line(bench::run_self(arg, launch)));
    size_t n = 0;
    double median = 0, p99 = 0, worst = 0;
    int exploded = 0;
    if (!(in >> n >> median >> p99 >> worst >> exploded)) {
        std::printf("  %-22s failed (is there an X display? run under xvfb-run)\n", name);
        return;
    }
    std::printf("  %-22s median %7.1f us   99th percentile %7.1f us   worst %8.1f us   (%zu frames, %d of %d "
                "groups exploded)\n",
                name, median, p99, worst, n, exploded, 2 * CYCLES);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--recorder") == 0) return run_scene(false);
    if (argc > 1 && std::strcmp(argv[1], "--gl") == 0) return run_scene(true);
    const int cores = bench::keep_to_cores(4);
    std::printf("frame CPU time of a busy board (game thread, %d cores; target: 99th percentile at most 1 ms on "
                "OpenGL)\n",
                cores);
    report("recorder", "--recorder");
    report("OpenGL backend", "--gl");
    return 0;
}

// Frame cost of the game's heaviest scenes, each in a fresh process after the real
// start-up on the virtual clock (no frame waits for its time):
//
// - the whole-board special clear: the real game loop (Ingame_Main_Loop) on level 2, a
//   17-block group holding a special block painted and released, so that all 80 cells
//   explode with their star bursts (some 1,400 sparks), the clear's three rainbows, the
//   shockwave with its rainbow, caption and particle figure, the floating numbers, the
//   board's refill and the tutorial's help panel; measured from the release on;
// - the title screen (Title_Screen_Main), its first visit with the intro captions;
// - a busy board (two groups exploding, a third held painted with its glow) drawn with
//   the board helpers of the tests, the scene of the drawing layer's first pass;
// - the renderer's floor: as many star sparks as the clear's busiest frames draw, turned,
//   scaled, tinted and added, all of one picture and state, so one batch and one draw call
//   a frame: what the GL driver alone costs the game's thread for that many quads.
//
// Printed per scene and backend: the CPU time of the game's thread per frame (median,
// 99th percentile, worst) and, beside it, the CPU time of the whole process per frame,
// which adds the software renderer's own threads (the rasteriser of the GL driver). The
// recorder keeps the draw calls instead of drawing them; the OpenGL backend runs under
// Xvfb in a window and full screen (the game's default, scaled into the X screen).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "arena/arena_board.h"
#include "arena/move_search.h"
#include "arena_view/arena_view_startup.h"
#include "arena_view/colour_streaks.h"
#include "arena_view/view_play.h"
#include "bench_support.h"
#include "common/game_globals.h"
#include "common/png_font.h"
#include "pass_on_backend.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "flow/game_loop.h"
#include "flow/level_start.h"
#include "flow/title_screen.h"
#include "platform/audio/audio_layer.h"
#include "platform/video/backend.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/video/recorder.h"
#include "platform/files/store.h"
#include "startup/preload.h"
#include "startup/startup_globals.h"
#include "startup/startup_sequence.h"
#include "support/gl_screen.h"
#include "support/headless.h"
#include "support/test_folder.h"

namespace {

// ---- Per-frame CPU times ----

int64_t g_show_ns = 0;  // game-thread CPU spent inside finish_frame and show_frame so far

// A backend that passes every call on and adds the game thread's CPU time inside
// finish_frame and show_frame to g_show_ns: the waiting quads' last draw, the copy to the
// screen and the swap, nearly all of it the GL driver's work. Only those two calls a frame
// are timed, so the clock reads add next to nothing.
class ShowMeter : public bench::PassOnBackend {
public:
    using PassOnBackend::PassOnBackend;
    void finish_frame() override {
        const int64_t t0 = bench::now_ns(CLOCK_THREAD_CPUTIME_ID);
        PassOnBackend::finish_frame();
        g_show_ns += bench::now_ns(CLOCK_THREAD_CPUTIME_ID) - t0;
    }
    void show_frame(bool wait) override {
        const int64_t t0 = bench::now_ns(CLOCK_THREAD_CPUTIME_ID);
        PassOnBackend::show_frame(wait);
        g_show_ns += bench::now_ns(CLOCK_THREAD_CPUTIME_ID) - t0;
    }
};

struct FrameTimes {
    std::vector<double> thread_us, process_us, show_us;
    int64_t last_thread = 0, last_process = 0, last_show = 0;
    bool on = false;

    void start() {
        last_thread = bench::now_ns(CLOCK_THREAD_CPUTIME_ID);
        last_process = bench::now_ns(CLOCK_PROCESS_CPUTIME_ID);
        last_show = g_show_ns;
        on = true;
    }
    // At the end of a frame (the frame hook runs right after the frame is shown).
    void frame_done() {
        const int64_t t = bench::now_ns(CLOCK_THREAD_CPUTIME_ID), p = bench::now_ns(CLOCK_PROCESS_CPUTIME_ID);
        if (on) {
            thread_us.push_back((t - last_thread) / 1e3);
            process_us.push_back((p - last_process) / 1e3);
            show_us.push_back((g_show_ns - last_show) / 1e3);
        }
        last_thread = t;
        last_process = p;
        last_show = g_show_ns;
    }
    // One line: frames, then median / 99th percentile / worst of the thread, then of the
    // process, then one figure of the scene, then median / 99th percentile of the thread
    // inside finish_frame and show_frame and outside them.
    void print(const char* scene, double extra) const {
        std::vector<double> outside(thread_us.size());
        for (size_t i = 0; i < thread_us.size(); ++i) outside[i] = thread_us[i] - show_us[i];
        std::printf("%s %zu %.1f %.1f %.1f %.1f %.1f %.1f %.0f %.1f %.1f %.1f %.1f\n", scene, thread_us.size(),
                    bench::quantile(thread_us, 0.5), bench::quantile(thread_us, 0.99),
                    bench::quantile(thread_us, 1.0), bench::quantile(process_us, 0.5),
                    bench::quantile(process_us, 0.99), bench::quantile(process_us, 1.0), extra,
                    bench::quantile(show_us, 0.5), bench::quantile(show_us, 0.99), bench::quantile(outside, 0.5),
                    bench::quantile(outside, 0.99));
    }
};

// ---- The whole-board special clear, in the real game loop ----

constexpr int CLEAR_LEVEL = 2;       // a level with the tutorial's help panel
constexpr int CLEAR_CYCLES = 12;     // level starts, each with one special clear
constexpr int SETTLE_FRAMES = 200;   // the level has faded in and swept its rows
constexpr int AFTER_FRAMES = 240;    // frames measured from the release on

// Colour 1 snakes through rows 0..2 as one 17-block group that one stroke paints; no
// other two neighbours share a colour. The special block sits in the snake.
const char* const CLEAR_BOARD[ARENA_HEIGHT] = {
    "11111111", "23452341", "11111111", "34523452", "45234523",
    "52345234", "23452345", "34523452", "45234523", "52345234",
};
constexpr int SPECIAL_X = 3, SPECIAL_Y = 0;

std::vector<std::pair<int, int>> snake_stroke() {
    std::vector<std::pair<int, int>> cells;
    for (int x = 0; x < ARENA_WIDTH; ++x) cells.push_back({x, 0});
    cells.push_back({ARENA_WIDTH - 1, 1});
    for (int x = ARENA_WIDTH - 1; x >= 0; --x) cells.push_back({x, 2});
    return cells;
}

int cell_x(int x) { return arenaScreenPosX + ARENA_CELL_W * x + 23; }
int cell_y(int y) { return arenaScreenPosY + ARENA_CELL_H * y + 21; }

struct ScriptedInput {
    int x, y;
    bool held;
};

FrameTimes g_clear, g_title;
int g_peak_sparks = 0;
int g_clears = 0;  // releases that exploded the whole board

// One level start with one special clear: frames run inside Ingame_Main_Loop, the script
// sets each next frame's input from the frame hook.
void run_clear_cycle() {
    Reset_Whole_Game();
    Game_Level = CLEAR_LEVEL;
    Game_State = GAME_STATE_PLAYING;
    std::vector<ScriptedInput> script;
    size_t next = 0;
    int frame = 0, after = -1;
    set_frame_hook([&] {
        g_clear.frame_done();
        ++frame;
        if (frame == SETTLE_FRAMES) {
            for (int y = 0; y < ARENA_HEIGHT; ++y)
                for (int x = 0; x < ARENA_WIDTH; ++x) {
                    arenaGrid[x][y] = CLEAR_BOARD[y][x] - '0';
                    arenaGrid_Special[x][y] = 0;
                }
            arenaGrid_Special[SPECIAL_X][SPECIAL_Y] = 1;
            HintPath_Reset_After_Explosion();
            const auto cells = snake_stroke();
            script.push_back({cell_x(cells[0].first), cell_y(cells[0].second), false});
            for (const auto& c : cells) script.push_back({cell_x(c.first), cell_y(c.second), true});
            script.push_back({cell_x(cells.back().first), cell_y(cells.back().second), true});
            script.push_back({cell_x(cells.back().first), cell_y(cells.back().second), false});
        }
        if (next < script.size()) {
            input_mouse_move(script[next].x, script[next].y);
            input_mouse_button(MOUSE_LEFT, script[next].held);
            if (++next == script.size()) {
                after = 0;  // the next frame is the release's
                g_clear.on = true;
            }
        } else if (after >= 0) {
            if (after == 0 && arenaGrid_Explode_Anim_On[0][ARENA_HEIGHT - 1] == 1) ++g_clears;
            g_peak_sparks = std::max(g_peak_sparks, ReturnParticleCount(sparks));
            if (++after == AFTER_FRAMES) {
                g_clear.on = false;
                Quit_Main_Game = 1;
            }
        }
    });
    Ingame_Main_Loop();
    set_frame_hook(nullptr);
}

// ---- The title screen ----

constexpr int TITLE_FRAMES = 1200;  // 20 s of the first visit, the intro captions included

void run_title() {
    int frame = 0;
    g_title.start();
    set_frame_hook([&] {
        g_title.frame_done();
        if (++frame == TITLE_FRAMES) title_done = 1;
    });
    Title_Screen_Main(0);
    set_frame_hook(nullptr);
}

// The start-up, the title and the clears on one backend; saves go to a folder of its own.
int run_game_scenes(const char* backend) {
    const std::filesystem::path saves = test_path("saves");
    std::filesystem::create_directories(saves);
    std::filesystem::current_path(saves);
    clock_use_virtual(1000);
    audio_keep_output_closed();
    if (std::strcmp(backend, "recorder") == 0) {
        use_recorder_backend();
        FULLSCREEN_FLAG = 0;
    } else {
        install_display_backend(new ShowMeter(make_gl_backend()));
        FULLSCREEN_FLAG = std::strcmp(backend, "gl-full-screen") == 0 ? 1 : 0;
    }
    run_startup_sequence();
    run_title();
    g_clear.start();
    g_clear.on = false;
    for (int i = 0; i < CLEAR_CYCLES; ++i) run_clear_cycle();
    std::filesystem::current_path("/");
    std::filesystem::remove_all(test_folder());  // by hand: _exit below skips its removal
    g_clear.print("clear", g_clears);
    g_title.print("title", 0);
    std::printf("sparks %d\n", g_peak_sparks);
    std::fflush(stdout);
    _exit(0);  // the display and the workers go with the process
}

// ---- The busy board of the drawing layer's first pass ----

constexpr int BUSY_CYCLES = 12;       // level starts, each played through the busy part
constexpr int HOLD_FRAMES = 60;       // frames the painted group is held at the end of a cycle

const std::vector<std::string> BUSY_BOARD = {
    "14345122", "32222245", "51534212", "23451234", "45123451",
    "12345123", "35412345", "51431512", "23444234", "45123451",
};
const Cells PAIR = {{6, 0}, {7, 0}};
const Cells SEVEN = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
const Cells FIVE = {{2, 6}, {2, 7}, {2, 8}, {3, 8}, {4, 8}};

void load_busy_pictures() {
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

// A scene without the start-up: the OpenGL backend in an 800 x 600 window, or the recorder.
bool open_scene_display(bool gl) {
    if (!gl) {
        start_headless(0);
        return true;
    }
    register_embedded_assets();
    clock_use_virtual(0);
    install_display_backend(new ShowMeter(make_gl_backend()));
    return open_display(800, 600, 0, 60, 0);
}

int run_busy_board(bool gl) {
    if (!open_scene_display(gl)) return 1;
    create_level_tables();
    Init_Level_Structure();
    load_busy_pictures();
    if (!ingameblock1Image_set1 || !arenaFramesImage1) return 1;
    view_background = load_image("incbin::gfx/bg/bg2.png", IMAGE_DEFAULT);
    end_decoding_ahead();  // the heap as the game's start-up leaves it
    view_hand = true;
    FrameTimes times;
    set_frame_hook([&] { times.frame_done(); });
    int exploded = 0;
    for (int cycle = 0; cycle < BUSY_CYCLES; ++cycle) {
        start_view_level(2, &BUSY_BOARD);
        Set_Arena_Frame_Color(1);
        view_mouse_to(6, 5, 200);  // faded in, the sweep over
        times.start();
        for (const Cells* group : {&PAIR, &SEVEN}) {
            view_paint(*group);
            view_release();
            present_frame();
            if (arenaGrid_Explode_Anim_On[(*group)[0].first][(*group)[0].second] == 1) ++exploded;
            view_frames(4);
        }
        view_paint(FIVE);
        view_frames(HOLD_FRAMES);
        times.on = false;
        input_mouse_button(MOUSE_LEFT, false);
    }
    times.print("busy", exploded);
    std::fflush(stdout);
    _exit(0);
}

// ---- The renderer's floor ----

constexpr int FLOOR_QUADS = 1200;   // about the quads of the clear's busiest frames
constexpr int FLOOR_FRAMES = 1500;  // measured after FLOOR_WARM_UP frames
constexpr int FLOOR_WARM_UP = 60;

int run_floor(bool gl) {
    if (!open_scene_display(gl)) return 1;
    ImageHandle star = load_image("incbin::gfx/particle_star_1.png", IMAGE_DEFAULT);
    if (!star) return 1;
    end_decoding_ahead();
    FrameTimes times;
    set_frame_hook([&] { times.frame_done(); });
    uint32_t seed = 1;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
    for (int frame = 0; frame < FLOOR_WARM_UP + FLOOR_FRAMES; ++frame) {
        if (frame == FLOOR_WARM_UP) times.start();
        reset_draw_state();
        set_clear_color(0, 0, 0);
        clear_frame();
        set_blend(Blend::additive);
        for (int i = 0; i < FLOOR_QUADS; ++i) {
            set_rotation(static_cast<float>(next() % 360));
            const float scale = 0.3f + static_cast<float>(next() % 70) / 100.0f;
            set_scale(scale, scale);
            set_color(255, 128 + static_cast<int>(next() % 128), 64 + static_cast<int>(next() % 192));
            set_alpha(static_cast<float>(next() % 100) / 100.0f);
            draw_image(star, static_cast<float>(next() % 800), static_cast<float>(next() % 600));
        }
        present_frame();
    }
    times.print("floor", FLOOR_QUADS);
    std::fflush(stdout);
    _exit(0);
}

// ---- Reporting ----

struct Figures {
    size_t frames = 0;
    double median = 0, p99 = 0, worst = 0, proc_median = 0, proc_p99 = 0, proc_worst = 0, extra = 0;
    double show_median = 0, show_p99 = 0, outside_median = 0, outside_p99 = 0;
};

// The line of scene in a run's output.
bool figures_of(const std::string& out, const char* scene, Figures& f) {
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string name;
        if (!(in >> name) || name != scene) continue;
        return static_cast<bool>(in >> f.frames >> f.median >> f.p99 >> f.worst >> f.proc_median >> f.proc_p99 >>
                                 f.proc_worst >> f.extra >> f.show_median >> f.show_p99 >> f.outside_median >>
                                 f.outside_p99);
    }
    return false;
}

void print_figures(const char* name, const Figures& f, bool gl) {
    std::printf("  %-24s thread %7.1f / %7.1f / %8.1f us   process %7.1f / %7.1f / %8.1f us\n", name, f.median,
                f.p99, f.worst, f.proc_median, f.proc_p99, f.proc_worst);
    if (gl)
        std::printf("  %-24s   of the thread: in finish+show %7.1f / %7.1f us, the rest %7.1f / %7.1f us\n", "",
                    f.show_median, f.show_p99, f.outside_median, f.outside_p99);
}

// Runs scene (busy or floor) in a fresh process on the recorder and on OpenGL, and prints both.
void print_scene_runs(const std::string& scene) {
    for (const auto& [backend, name] : {std::pair{"-recorder", "recorder"}, std::pair{"-gl", "OpenGL, window"}}) {
        int64_t launch = 0;
        Figures f;
        if (figures_of(bench::run_self({"--" + scene + backend}, launch), scene.c_str(), f))
            print_figures(name, f, std::strcmp(backend, "-gl") == 0);
        else
            std::printf("  %-24s failed\n", name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--busy-recorder") == 0) return run_busy_board(false);
    if (argc > 1 && std::strcmp(argv[1], "--busy-gl") == 0) return run_busy_board(true);
    if (argc > 1 && std::strcmp(argv[1], "--floor-recorder") == 0) return run_floor(false);
    if (argc > 1 && std::strcmp(argv[1], "--floor-gl") == 0) return run_floor(true);
    if (argc > 2 && std::strcmp(argv[1], "--game") == 0) return run_game_scenes(argv[2]);
    const int cores = bench::keep_to_cores(4);
    std::printf("frame CPU time, %d cores, median / 99th percentile / worst per frame; thread: the game's thread,\n"
                "process: all threads (adds the GL driver's rasteriser threads); target: game thread's 99th\n"
                "percentile at most 1 ms in the heaviest scene on OpenGL\n",
                cores);
    const char* backends[][2] = {
        {"recorder", "recorder"}, {"gl-window", "OpenGL, window"}, {"gl-full-screen", "OpenGL, full screen"}};
    std::vector<std::pair<std::string, Figures>> clears, titles;
    for (const auto& b : backends) {
        int64_t launch = 0;
        const std::string out = bench::run_self({"--game", b[0]}, launch);
        Figures clear, title;
        if (!figures_of(out, "clear", clear) || !figures_of(out, "title", title)) {
            std::printf("  %-24s failed (is there an X display? run under xvfb-run)\n", b[1]);
            continue;
        }
        clears.push_back({std::string(b[1]) + (clear.extra == CLEAR_CYCLES ? "" : " (clears missed!)"), clear});
        titles.push_back({b[1], title});
        if (clears.size() == 1) {
            int sparks = 0;
            std::istringstream lines(out);
            std::string line;
            while (std::getline(lines, line))
                if (line.rfind("sparks ", 0) == 0) sparks = std::atoi(line.c_str() + 7);
            std::printf("whole-board special clear (real game loop, %zu frames from the releases, up to %d sparks)\n",
                        clear.frames, sparks);
        }
    }
    for (const auto& [name, f] : clears) print_figures(name.c_str(), f, name.rfind("OpenGL", 0) == 0);
    std::printf("title screen (%d frames of the first visit)\n", TITLE_FRAMES);
    for (const auto& [name, f] : titles) print_figures(name.c_str(), f, name.rfind("OpenGL", 0) == 0);
    std::printf("busy board (two groups exploding, one held painted)\n");
    print_scene_runs("busy");
    std::printf("the renderer's floor (%d star sparks of one picture and state: one draw call a frame)\n",
                FLOOR_QUADS);
    print_scene_runs("floor");
    return 0;
}

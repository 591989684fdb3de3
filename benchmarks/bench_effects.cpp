// Cost of one frame of the effects at their busiest, and the heap allocations a frame
// makes once the effects are started (the effect objects come from their starts only):
// the sparks of a whole-board clear (80 full bursts), a figure of 246 points, five
// presets of rainbows, the curve of an 80-cell path, the clouds and the lights. No
// drawing backend is installed, so only the effects' own work is timed.
#include <benchmark/benchmark.h>

// The counting operator new below hands out malloc's memory, and its delete frees it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>

#include "arena/arena_group.h"
#include "effects/clouds.h"
#include "effects/particle_figures.h"
#include "effects/particles.h"
#include "effects/rainbows.h"
#include "effects/splines.h"
#include "platform/system/chance.h"
#include "platform/files/store.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void whole_board_clear() {
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) Particles_Start_XY(284 + 46 * x + 23, 102 + 42 * y + 21, 1 + (x + y) % 5);
}

void BM_SparksOfAWholeBoardClear(benchmark::State& state) {
    seed_random(3);
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sparks.clear();
        whole_board_clear();
        state.ResumeTiming();
        // The first 50 frames: every spark alive.
        const long before = g_allocations.load();
        for (int f = 0; f < 50; ++f) Particles_Update_Draw();
        allocations += g_allocations.load() - before;
        frames += 50;
    }
    state.counters["sparks"] = 80 * 18;
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_SparksOfAWholeBoardClear)->Unit(benchmark::kMicrosecond);

void BM_LongestFigure(benchmark::State& state) {
    register_embedded_assets();
    create_particle_figure_tables();
    load_particle_figures();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sparks.clear();
        state.ResumeTiming();
        Particles_Play_Figure_From_Mem(18, 400, 300, 0.5f, 50, 1, 0.5f);
        for (int f = 0; f < 100; ++f) Particles_Update_Draw();
        frames += 100;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_LongestFigure)->Unit(benchmark::kMicrosecond);

void BM_RainbowPresets(benchmark::State& state) {
    long frames = 0, allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rainbows.clear();
        for (int p = 1; p <= 6; ++p) Rainbow_Start_Preset(p, 100 * p, 300);
        state.ResumeTiming();
        const long before = g_allocations.load();
        for (int f = 0; f < 100; ++f) {
            Rainbows_Update();
            Rainbows_Draw();
        }
        allocations += g_allocations.load() - before;
        frames += 100;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetItemsProcessed(frames);
}
BENCHMARK(BM_RainbowPresets)->Unit(benchmark::kMicrosecond);

void BM_CurveOfTheLongestPath(benchmark::State& state) {
    create_curve_tables();
    Trail_Block_Count = 80;
    for (int k = 0; k < 80; ++k) {
        Trail_Table_X[k] = (k / 8) % 2 == 0 ? k % 8 : 7 - k % 8;
        Trail_Table_Y[k] = k / 8;
    }
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        Draw_Splines();
        frames++;
    }
    state.counters["dots"] = totalSplineDotsGenerated;
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_CurveOfTheLongestPath)->Unit(benchmark::kMicrosecond);

void BM_CloudsAndLights(benchmark::State& state) {
    create_cloud_tables();
    create_background_light_tables();
    BG_Clouds_Init();
    BG_Particle_Init();
    const long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        BG_Clouds_Draw(430.0f);
        BG_Particle_Draw();
        frames++;
    }
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_CloudsAndLights)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

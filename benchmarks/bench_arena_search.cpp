// Cost of the single-stroke path search: one full automatic scan's worth of searches
// (80 start blocks) on the worst boards, and one search from the slowest start block.
#include <benchmark/benchmark.h>

#include <chrono>

#include "arena/arena_board.h"
#include "arena/hint_path.h"

namespace {

void fill_one_colour() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid[x][y] = 1;
}

// The 31-block group that no start block can cover within the budget, on a board of
// lone blocks.
void fill_budget_group() {
    const char* rows[10] = {"     ###", "   #####", "   #####", "    ####", "  ######",
                            "   #####", "    ### ", "        ", "        ", "        "};
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x)
            arenaGrid[x][y] = rows[y][x] == '#' ? 1 : 2 + (x + y) % 2 * 1 + (y % 2) * 2;
}

void run_scan() {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) Find_Hint_Path(x, y);
}

// The start block whose search takes longest on the current board.
void slowest_start(int& sx, int& sy) {
    double worst = -1;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            auto t0 = std::chrono::steady_clock::now();
            for (int r = 0; r < 20; ++r) Find_Hint_Path(x, y);
            double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (t > worst) {
                worst = t;
                sx = x;
                sy = y;
            }
        }
    }
}

void BM_FullScan_OneColour(benchmark::State& state) {
    fill_one_colour();
    for (auto _ : state) {
        run_scan();
        benchmark::DoNotOptimize(HintPath_Found);
    }
    state.counters["searches"] = 80;
}

void BM_FullScan_BudgetGroup(benchmark::State& state) {
    fill_budget_group();
    for (auto _ : state) {
        run_scan();
        benchmark::DoNotOptimize(HintPath_Found);
    }
    state.counters["searches"] = 80;
}

void BM_SlowestStart_OneColour(benchmark::State& state) {
    fill_one_colour();
    int sx = 0, sy = 0;
    slowest_start(sx, sy);
    for (auto _ : state) {
        Find_Hint_Path(sx, sy);
        benchmark::DoNotOptimize(HintPath_Found);
    }
    state.counters["x"] = sx;
    state.counters["y"] = sy;
    state.counters["visits"] = total_iteration_count;
}

}  // namespace

BENCHMARK(BM_FullScan_OneColour)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullScan_BudgetGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlowestStart_OneColour)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

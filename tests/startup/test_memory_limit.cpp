// The real glint binary under an address-space limit (RLIMIT_AS, as `ulimit -v` sets it),
// set for it alone before it runs. A start-up that cannot get the memory it needs ends
// with one line that starts "out of memory" and says what could not be had, and status
// 255, never with a signal; a limit with room to spare plays.
//
// The limits are fractions of what the game takes on this machine (its address space at
// its largest once the title shows, measured first without a limit), so that they fall at
// points all through the start-up wherever it runs: the display's opening (the GL driver's
// set-up), the decoding of the pictures and the music beside it, and the last loads.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/address_sanitizer.h"
#include "support/game_process.h"

namespace {
constexpr int TITLE_FRAMES = 30;  // frames of the title shown before looking at its size
constexpr const char* MEMORY_LINE = "out of memory";
constexpr const char* UNCAUGHT_TEXT = "terminate called";  // the standard library's, before it aborts

// The lines of text that start with MEMORY_LINE.
std::vector<std::string> memory_lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(MEMORY_LINE, 0) == 0) out.push_back(line);
    return out;
}

// Starts the game under limit (0: none), waits for its title and TITLE_FRAMES more, and
// asks its window to close. peak: its address space at its largest, read before the close.
struct LimitedRun {
    bool title = false;
    bool ended = false;
    int status = 0;
    uint64_t peak = 0;
    std::string errors;
    std::string seen;
};

LimitedRun run_under(uint64_t limit) {
    LimitedRun r;
    GameLaunch launch;
    launch.address_space_bytes = limit;
    // No sound output: where its allocations fail, the sound library's configuration
    // reader can wait for ever on a lock inside it, which is not the game's to mend.
    launch.environment_changes = {"SDL_AUDIODRIVER=dummy"};
    GameProcess game;
    if (!start_game_copy(game, GLINT_BINARY_PATH, launch)) return r;
    // Under a tight limit the game ends on its own: the title is then never seen.
    r.title = wait_for_game(game, "title or end", [&] { return game.screen == "title"; }) &&
              wait_for_game_frame(game, game.frame + TITLE_FRAMES);
    uint64_t now = 0;
    if (r.title) game_address_space(game, now, r.peak);
    if (r.title) ask_game_to_close(game);
    r.ended = wait_for_game_end(game);
    r.status = game.status;
    r.seen = game_progress_summary(game);
    stop_game(game);
    r.errors = game.errors;
    return r;
}
}  // namespace

TEST(MemoryLimit, UnderAnAddressSpaceLimitTheGameEndsWithOneLineOrPlays) {
#if GLINT_ADDRESS_SANITIZER
    GTEST_SKIP() << "the sanitizer build reserves terabytes of address space for its shadow "
                    "memory: under any limit it cannot start at all";
#endif
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "needs an X display (run under xvfb-run)";
    const LimitedRun free_run = run_under(0);
    ASSERT_TRUE(free_run.title) << "without a limit the title never came: " << free_run.seen;
    ASSERT_GT(free_run.peak, 0u);
    const double peak = static_cast<double>(free_run.peak);

    const double short_of[] = {0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    std::set<std::string> places;
    int short_runs = 0;
    for (double fraction : short_of) {
        const uint64_t limit = static_cast<uint64_t>(peak * fraction);
        SCOPED_TRACE("limit " + std::to_string(limit >> 20) + " MiB, " + std::to_string(fraction) +
                     " of the peak " + std::to_string(free_run.peak >> 20) + " MiB");
        const LimitedRun r = run_under(limit);
        SCOPED_TRACE("what the game reported: " + r.seen);
        SCOPED_TRACE("its standard error: " + r.errors);
        ASSERT_TRUE(r.ended) << "the game did not end";
        ASSERT_TRUE(WIFEXITED(r.status)) << "ended by signal " << WTERMSIG(r.status);
        EXPECT_EQ(r.errors.find(UNCAUGHT_TEXT), std::string::npos) << "an exception nothing caught";
        if (r.title) {
            // Enough for this run after all: it played, and ended as asked.
            EXPECT_EQ(WEXITSTATUS(r.status), 0);
            EXPECT_TRUE(memory_lines(r.errors).empty());
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(r.status), 255);
        const std::vector<std::string> lines = memory_lines(r.errors);
        ASSERT_EQ(lines.size(), 1u) << "not one line that says memory could not be had";
        EXPECT_GT(lines[0].size(), std::string(MEMORY_LINE).size() + 4) << "it does not say what: " << lines[0];
        places.insert(lines[0]);
        ++short_runs;
    }
    // Most of the limits are too tight to play. Where each run ended is timing's choice
    // (the display's opening runs beside the decoding): it is shown, not required.
    EXPECT_GE(short_runs, 3) << "the limits are not tight enough to test anything";
    for (const std::string& line : places) std::printf("under a limit: %s\n", line.c_str());

    // With room to spare it plays, and ends as asked with status 0.
    const LimitedRun roomy = run_under(static_cast<uint64_t>(peak * 1.5));
    SCOPED_TRACE("with room: " + roomy.seen + "; its standard error: " + roomy.errors);
    EXPECT_TRUE(roomy.title) << "the title never came";
    ASSERT_TRUE(roomy.ended);
    ASSERT_TRUE(WIFEXITED(roomy.status)) << "ended by signal " << WTERMSIG(roomy.status);
    EXPECT_EQ(WEXITSTATUS(roomy.status), 0);
    EXPECT_TRUE(memory_lines(roomy.errors).empty());
}

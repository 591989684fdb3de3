// A recorded session of the real program: a copy of the glint binary started with SDL's
// disk audio driver, which writes the mixed output to a file as the game plays it, goes
// into level 1 and paints there as a player does, group after group, each the largest it
// can see on the board (read off the window's pixels), then its window is closed. What
// the game played, the in-game music, the notes, the painted-area sound with its chime,
// the explosions, never reaches full scale. The game runs on an X server of the test's
// own, where no other test's window covers the pixels it reads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "arena/arena_board.h"
#include "flow/scripted_player.h"
#include "support/game_process.h"
#include "support/private_x_server.h"
#include "support/test_folder.h"

namespace {

constexpr int STROKES = 3;
// Level 1's blocks have fallen into place this many frames after its first frame, and a
// stroke's explosion, fall and refill are over this many frames after its release.
constexpr int LEVEL_SETTLE_FRAMES = 150;
constexpr int STROKE_SETTLE_FRAMES = 100;
constexpr int FULL_SCALE = 32767;
constexpr int HEADROOM_LIMIT = 30934;  // -0.5 dBFS, the margin the sound levels are made for
constexpr int SAME_COLOUR = 40;  // the largest distance (sum over red, green, blue) of one look

// The hues of level 1's five block colours as drawn, in degrees; a cell whose centre lies
// further than HUE_TOLERANCE from all of them, or is too grey (text, glow, sparks over it),
// is read as no block.
constexpr int k_block_hues[] = {337, 38, 93, 190, 235};
constexpr int HUE_TOLERANCE = 12;
constexpr double MIN_SATURATION = 0.35;

// The mean colour of a small square around a cell's centre.
uint32_t cell_colour(const std::vector<uint32_t>& picture, int x, int y) {
    const int cx = cell_screen_x(x), cy = cell_screen_y(y);
    int sum[3] = {0, 0, 0}, n = 0;
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const uint32_t p = picture[static_cast<size_t>(cy + dy) * 800 + (cx + dx)];
            sum[0] += (p >> 16) & 255;
            sum[1] += (p >> 8) & 255;
            sum[2] += p & 255;
            ++n;
        }
    }
    return static_cast<uint32_t>(sum[0] / n) << 16 | static_cast<uint32_t>(sum[1] / n) << 8 |
           static_cast<uint32_t>(sum[2] / n);
}

int colour_distance(uint32_t a, uint32_t b) {
    int d = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        d += std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255));
    return d;
}

// The block colour (1 to 5) a cell shows; 0 when it shows none of them clearly.
int32_t block_colour(uint32_t rgb) {
    const double r = ((rgb >> 16) & 255) / 255.0, g = ((rgb >> 8) & 255) / 255.0, b = (rgb & 255) / 255.0;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    if (hi <= 0 || span / hi < MIN_SATURATION) return 0;
    double hue = hi == r   ? 60.0 * (g - b) / span
                 : hi == g ? 60.0 * (b - r) / span + 120.0
                           : 60.0 * (r - g) / span + 240.0;
    if (hue < 0) hue += 360.0;
    for (int k = 0; k < 5; ++k) {
        const double d = std::fabs(hue - k_block_hues[k]);
        if (std::min(d, 360.0 - d) <= HUE_TOLERANCE) return k + 1;
    }
    return 0;
}

// Fills arenaGrid from the picture. The test's own board only: the game runs in another
// process.
void read_board(const std::vector<uint32_t>& picture) {
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            arenaGrid[x][y] = block_colour(cell_colour(picture, x, y));
            arenaGrid_Special[x][y] = 0;
        }
    }
}

// The stroke over the largest group on the board that has one; empty when none has.
StrokeCells largest_stroke() {
    StrokeCells best;
    for (const BoardGroup& g : board_groups())
        if (g.stroke.size() > best.size()) best = g.stroke;
    return best;
}

struct Recording {
    int64_t frames = 0;
    int peak = 0;
    int64_t at_full_scale = 0;
    double rms = 0;
};

Recording measure(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Recording r;
    r.frames = static_cast<int64_t>(bytes.size() / 4);
    double sq = 0;
    for (int64_t i = 0; i < 2 * r.frames; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]), hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        const int v = static_cast<int16_t>(static_cast<uint16_t>(lo | hi << 8));
        r.peak = std::max(r.peak, std::abs(v));
        if (std::abs(v) >= FULL_SCALE) ++r.at_full_scale;
        sq += static_cast<double>(v) * v;
    }
    if (r.frames > 0) r.rms = std::sqrt(sq / (2.0 * static_cast<double>(r.frames)));
    return r;
}

double dbfs(double v) { return 20.0 * std::log10(std::max(v, 1.0) / 32768.0); }

}  // namespace

TEST(RecordedSession, PaintingInLevelOneNeverReachesFullScale) {
    PrivateXServer server;
    ASSERT_TRUE(server.ok()) << "no X server of the test's own (Xvfb) could be started";
    const std::string recording = test_path("session.raw");
    const auto began = std::chrono::steady_clock::now();
    GameProcess game;
    const bool shown = start_game_until_window(
        game, GLINT_BINARY_PATH, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording});
    const bool in_game = shown && press_start_into_game(game);
    const int64_t level_start = game.frame;
    const bool settled = in_game && wait_for_game_frame(game, level_start + LEVEL_SETTLE_FRAMES);

    int painted = 0, changed = 0;
    std::vector<size_t> lengths;
    for (int i = 0; settled && i < STROKES && !game.ended; ++i) {
        const std::vector<uint32_t> before = game_window_picture(game);
        if (before.empty()) break;
        read_board(before);
        const StrokeCells stroke = largest_stroke();
        if (stroke.empty()) break;
        std::vector<std::pair<int, int>> points;
        for (const auto& [x, y] : stroke) points.emplace_back(cell_screen_x(x), cell_screen_y(y));
        if (!drag_game_through(game, points)) break;
        ++painted;
        lengths.push_back(stroke.size());
        if (!wait_for_game_frame(game, game.frame + STROKE_SETTLE_FRAMES)) break;
        // A group painted whole explodes and new blocks fall in: its first cell looks otherwise.
        const std::vector<uint32_t> after = game_window_picture(game);
        if (!after.empty() && colour_distance(cell_colour(before, stroke[0].first, stroke[0].second),
                                              cell_colour(after, stroke[0].first, stroke[0].second)) > SAME_COLOUR)
            ++changed;
    }
    const bool asked = in_game && ask_game_to_close(game);
    const bool ended = asked && wait_for_game_end(game);
    const std::string seen = game_progress_summary(game);
    const int64_t frames_shown = game.frame;
    stop_game(game);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const Recording r = measure(recording);

    std::string strokes;
    for (size_t n : lengths) strokes += " " + std::to_string(n);
    std::printf("session %.1f s, %lld frames shown; strokes painted %d (blocks:%s), board changed after %d\n",
                seconds, static_cast<long long>(frames_shown), painted, strokes.c_str(), changed);
    std::printf("recording %lld frames (%.1f s), peak %d (%.2f dBFS), rms %.2f dBFS, %lld samples at full scale\n",
                static_cast<long long>(r.frames), r.frames / 44100.0, r.peak, dbfs(r.peak), dbfs(r.rms),
                static_cast<long long>(r.at_full_scale));
    SCOPED_TRACE("the game's standard error: " + game.errors);
    SCOPED_TRACE("what the game reported: " + seen);
    ASSERT_TRUE(shown) << "the game's window never appeared";
    ASSERT_TRUE(in_game) << "Start never led into the game";
    ASSERT_TRUE(settled) << "level 1 did not go on";
    EXPECT_EQ(painted, STROKES) << "the board showed no group to paint, or the window went";
    EXPECT_GT(changed, 0) << "no stroke exploded its group";
    ASSERT_TRUE(ended) << "the game did not end after its window was asked to close";
    EXPECT_TRUE(WIFEXITED(game.status) && WEXITSTATUS(game.status) == 0);
    // The disk driver writes the mix as the game plays: the whole session, sound in it.
    EXPECT_GT(r.frames, 44100) << "the recording holds less than a second";
    EXPECT_GT(r.peak, 1000) << "the recording is (nearly) silent";
    EXPECT_EQ(r.at_full_scale, 0);
    EXPECT_LE(r.peak, HEADROOM_LIMIT);
}

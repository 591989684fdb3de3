/*
 * Picks the listed screen mode nearest to a wanted one by ranking differences in a fixed order, so
 * a later key matters only when the earlier ones tie.
 */
#include "platform/video/screen_modes.h"

#include <cstdlib>
#include <tuple>

bool operator==(const ScreenMode& a, const ScreenMode& b) {
    return a.width == b.width && a.height == b.height && a.bits == b.bits &&
           a.refresh_hz == b.refresh_hz;
}

namespace {
constexpr long long UNKNOWN_RATE_DISTANCE = 1LL << 40;  // after every rate that is known

// How far mode is from wanted; smaller is better, compared key by key.
std::tuple<int, long long, int, long long> distance(const ScreenMode& mode, const ScreenMode& wanted) {
    // Being too small on either side outranks everything: for 800 x 600, a 1920 x 1080 mode beats
    // 799 x 600.
    int too_small = mode.width < wanted.width || mode.height < wanted.height ? 1 : 0;
    long long size = std::llabs(static_cast<long long>(mode.width) - wanted.width) +
                     std::llabs(static_cast<long long>(mode.height) - wanted.height);
    int depth = std::abs(mode.bits - wanted.bits);
    long long rate = mode.refresh_hz > 0
                         ? std::llabs(static_cast<long long>(mode.refresh_hz) - wanted.refresh_hz)
                         : UNKNOWN_RATE_DISTANCE;
    return {too_small, size, depth, rate};
}
}  // namespace

int choose_screen_mode(const std::vector<ScreenMode>& modes, const ScreenMode& wanted) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(modes.size()); ++i) {
        // An exact match ends the search at once.
        if (modes[i] == wanted) return i;
        // The strict comparison keeps the earlier of two equal modes; an empty list leaves -1.
        if (best < 0 || distance(modes[i], wanted) < distance(modes[best], wanted)) best = i;
    }
    return best;
}

/*
 * Turns an embedded level file into a plain 10 by 8 array, and splits such an array into
 * edge-connected groups of equal values. Each cell is stored as two ints, colour then flag, row by
 * row; both must be read to stay in step even though one is kept. A file that does not open gives
 * an all-zero layout.
 */
#include "levels/layout_fixture.h"

#include "platform/files/store.h"
#include "platform/files/stream.h"

#include <string>

namespace {
Layout read_field(int level, int field) {
    register_embedded_assets();
    Layout out{};
    auto in = open_stream("incbin::Levels/level" + std::to_string(level) + ".glt", StreamMode::read);
    if (!in) return out;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) {
            int c = in->read_int();
            int f = in->read_int();
            out[y][x] = field == 0 ? c : f;
        }
    return out;
}
}  // namespace

Layout shipped_layout(int level) { return read_field(level, 0); }
Layout shipped_flags(int level) { return read_field(level, 1); }

std::vector<Cells> groups_of_two_or_more(const Layout& board) {
    bool seen[10][8] = {};
    std::vector<Cells> out;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 8; ++x) {
            if (seen[y][x]) continue;
            Cells g{{x, y}};
            seen[y][x] = true;
            for (size_t i = 0; i < g.size(); ++i) {
                // Copied, not referenced: g is also the queue of the fill, and push_back below may
                // move its elements.
                auto [cx, cy] = g[i];
                const int d[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
                for (auto& s : d) {
                    int nx = cx + s[0], ny = cy + s[1];
                    if (nx < 0 || nx > 7 || ny < 0 || ny > 9 || seen[ny][nx]) continue;
                    if (board[ny][nx] != board[cy][cx]) continue;
                    seen[ny][nx] = true;
                    g.push_back({nx, ny});
                }
            }
            if (g.size() >= 2) out.push_back(g);
        }
    return out;
}

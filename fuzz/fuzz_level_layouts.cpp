// Fuzzes the level layout reader: no crash, no undefined behaviour; a layout is taken
// only when it is whole and every cell is valid, and then the board holds exactly its
// cells; a refused layout leaves the board as it was, and nothing outside the 8 x 10
// board is ever touched.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "arena/arena_board.h"
#include "levels/level_files.h"
#include "platform/files/stream.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

int32_t le32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

constexpr int32_t MARK = 77;  // a value no layout can hold

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    for (int x = 0; x < ARENA_TABLE_X; ++x)
        for (int y = 0; y < ARENA_TABLE_Y; ++y) arenaGrid[x][y] = arenaGrid_Special[x][y] = MARK;
    auto in = open_memory_stream(data, static_cast<int>(size));
    bool taken = load_arena_layout_from(*in);

    bool valid = size >= static_cast<size_t>(LEVEL_FILE_BYTES);
    for (int i = 0; valid && i < LEVEL_FILE_CELLS; ++i) {
        int32_t colour = le32(data + 8 * i), flag = le32(data + 8 * i + 4);
        valid = colour >= 1 && colour <= 5 && (flag == 0 || flag == 1);
    }
    check(taken == valid);
    for (int x = 0; x < ARENA_TABLE_X; ++x) {
        for (int y = 0; y < ARENA_TABLE_Y; ++y) {
            bool on_board = x < ARENA_WIDTH && y < ARENA_HEIGHT;
            if (taken && on_board) {
                const uint8_t* cell = data + 8 * (y * ARENA_WIDTH + x);
                check(arenaGrid[x][y] == le32(cell) && arenaGrid_Special[x][y] == le32(cell + 4));
            } else {
                check(arenaGrid[x][y] == MARK && arenaGrid_Special[x][y] == MARK);
            }
        }
    }
    return 0;
}

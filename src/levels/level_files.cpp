#include "levels/level_files.h"

#include "arena/arena_board.h"
#include "platform/stream.h"

namespace {

constexpr int LEVEL_COLOR_MIN = 1;   // lowest colour a stored layout may hold
constexpr int LEVEL_COLOR_MAX = 5;   // highest colour a stored layout may hold

int32_t read_le32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

}  // namespace

std::string level_file_name(int level) { return "Levels/level" + std::to_string(level) + ".glt"; }

int Load_Arena_Data(int level) {
    auto in = open_stream("incbin::" + level_file_name(level), StreamMode::read);
    if (in) load_arena_layout_from(*in);
    return 0;
}

bool load_arena_layout_from(Stream& in) {
    unsigned char bytes[LEVEL_FILE_BYTES];
    if (!in.read_exact(bytes, LEVEL_FILE_BYTES)) return false;
    for (int i = 0; i < LEVEL_FILE_CELLS; ++i) {
        int32_t color = read_le32(bytes + 8 * i);
        int32_t flag = read_le32(bytes + 8 * i + 4);
        if (color < LEVEL_COLOR_MIN || color > LEVEL_COLOR_MAX || (flag != 0 && flag != 1))
            return false;
    }
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            const unsigned char* cell = bytes + 8 * (y * ARENA_WIDTH + x);
            arenaGrid[x][y] = read_le32(cell);
            arenaGrid_Special[x][y] = read_le32(cell + 4);
        }
    }
    return true;
}

int Save_Arena_Data(int level) {
    auto out = open_stream(level_file_name(level), StreamMode::write);
    if (!out) return 0;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            out->write_int(arenaGrid[x][y]);
            out->write_int(arenaGrid_Special[x][y]);
        }
    }
    return 0;
}

int Create_Empty_Level_Files() {
    Load_Arena_Data(1);
    for (int level = 1; level <= LEVEL_FILE_COUNT; ++level) Save_Arena_Data(level);
    return 0;
}

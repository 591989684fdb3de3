#include "levels/level_files.h"

#include "arena/arena_board.h"
#include "platform/safe_file.h"
#include "platform/stream.h"
#include "startup/startup_settings.h"

namespace {

constexpr int LEVEL_COLOR_MIN = 1;   // lowest colour a stored layout may hold
constexpr int LEVEL_COLOR_MAX = 5;   // highest colour a stored layout may hold

int32_t read_le32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

bool level_has_file(int level) { return level >= 1 && level <= LEVEL_FILE_COUNT; }

}  // namespace

std::string level_file_name(int level) { return "Levels/level" + std::to_string(level) + ".glt"; }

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

namespace {

// Reads the layout at path into the board when the whole of it passes the checks.
bool load_layout(const std::string& path) {
    auto in = open_stream(path, StreamMode::read);
    return in && load_arena_layout_from(*in);
}

}  // namespace

int Load_Arena_Data(int level) {
    if constexpr (BUILD_WITH_EDITOR == 1) {
        if (level_has_file(level) && load_layout(level_file_name(level))) return 0;
    }
    load_layout("incbin::" + level_file_name(level));
    return 0;
}

bool save_level_file(int level) {
    if (!level_has_file(level)) return false;
    std::unique_ptr<SafeFile> out = safe_file_open(level_file_name(level));
    if (!out) return false;
    for (int y = 0; y < ARENA_HEIGHT; ++y) {
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            if (!out->write_int(arenaGrid[x][y]) || !out->write_int(arenaGrid_Special[x][y]))
                return false;  // the temporary goes with the stream; the old file stays
        }
    }
    return out->commit();
}

int Save_Arena_Data(int level) {
    save_level_file(level);
    return 0;
}

int Create_Empty_Level_Files() {
    Load_Arena_Data(1);
    for (int level = 1; level <= LEVEL_FILE_COUNT; ++level) Save_Arena_Data(level);
    return 0;
}

#include "levels/level_files.h"

#include "arena/arena_board.h"
#include "platform/files/safe_file.h"
#include "platform/files/stream.h"
#include "startup/startup_settings.h"

namespace {

constexpr int LEVEL_COLOR_MIN = 1;   // lowest colour a stored layout may hold
constexpr int LEVEL_COLOR_MAX = 5;   // highest colour a stored layout may hold
constexpr int LEVEL_VALUE_BYTES = 4;  // one colour or flag
constexpr int LEVEL_FILE_VALUES = LEVEL_FILE_BYTES / LEVEL_VALUE_BYTES;

int32_t read_le32(const unsigned char* p) {
    return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}

bool level_has_file(int level) { return level >= 1 && level <= LEVEL_FILE_COUNT; }

// The values alternate colour, flag, a cell's pair at a time.
bool value_is_colour(int value) { return value % 2 == 0; }

bool value_valid(int value, int32_t v) {
    return value_is_colour(value) ? v >= LEVEL_COLOR_MIN && v <= LEVEL_COLOR_MAX : v == 0 || v == 1;
}

// Takes the first count values of a layout into the board, once every one of them has
// passed the checks; the cells past them keep what they held.
bool take_layout_values(const unsigned char* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (!value_valid(i, read_le32(bytes + LEVEL_VALUE_BYTES * i))) return false;
    for (int i = 0; i < count; ++i) {
        const int cell = i / 2, x = cell % ARENA_WIDTH, y = cell / ARENA_WIDTH;
        const int32_t v = read_le32(bytes + LEVEL_VALUE_BYTES * i);
        if (value_is_colour(i))
            arenaGrid[x][y] = v;
        else
            arenaGrid_Special[x][y] = v;
    }
    return true;
}

}  // namespace

std::string level_file_name(int level) { return "Levels/level" + std::to_string(level) + ".glt"; }

bool load_arena_layout_from(Stream& in) {
    unsigned char bytes[LEVEL_FILE_BYTES];
    if (!in.read_exact(bytes, LEVEL_FILE_BYTES)) return false;
    return take_layout_values(bytes, LEVEL_FILE_VALUES);
}

bool load_arena_layout_up_to_cut(Stream& in) {
    unsigned char bytes[LEVEL_FILE_BYTES];
    int got = 0;
    while (got < LEVEL_FILE_BYTES) {
        const int n = in.read(bytes + got, LEVEL_FILE_BYTES - got);
        if (n <= 0) break;
        got += n;
    }
    return take_layout_values(bytes, got / LEVEL_VALUE_BYTES);
}

namespace {

// Reads the shipped layout at path into the board when the whole of it passes the checks.
bool load_embedded_layout(const std::string& path) {
    auto in = open_stream(path, StreamMode::read);
    return in && load_arena_layout_from(*in);
}

}  // namespace

int Load_Arena_Data(int level) {
    if (BUILD_WITH_EDITOR == 1) {
        // The editor's plain file first, read up to its end when it is cut short.
        if (level_has_file(level)) {
            auto in = open_regular_file(level_file_name(level));
            if (in && load_arena_layout_up_to_cut(*in)) return 0;
        }
    }
    load_embedded_layout("incbin::" + level_file_name(level));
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

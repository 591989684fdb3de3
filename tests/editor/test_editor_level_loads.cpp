// Level loads in the editor build: a plain layout file in the working folder's Levels
// folder comes before the shipped one, as long as it is a whole, sound layout.
#include <filesystem>

#include "editor_fixture.h"

namespace {

namespace fs = std::filesystem;

Bytes layout_bytes(const Layout& rows) {
    Bytes b;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            char c = rows[y][x];
            bool special = c >= 'A' && c <= 'E';
            put_int(b, special ? c - 'A' + 1 : c - '0');
            put_int(b, special ? 1 : 0);
        }
    return b;
}

const Layout NINES(ARENA_HEIGHT, std::string(ARENA_WIDTH, '9'));  // no layout holds 9

}  // namespace

TEST_F(EditorTest, APlainFileComesFirst) {
    fs::create_directory("Levels");
    write_file("Levels/level4.glt", layout_bytes(EDITED));
    set_layout(NINES);
    Load_Arena_Data(4);
    EXPECT_EQ(board_layout(), EDITED);
    // Other levels still come from the shipped files.
    Load_Arena_Data(5);
    EXPECT_EQ(board_layout(), embedded_layout(5));
    // Only the 8 x 10 board is written.
    arenaGrid[8][3] = arenaGrid_Special[3][10] = 77;
    Load_Arena_Data(4);
    EXPECT_EQ(arenaGrid[8][3], 77);
    EXPECT_EQ(arenaGrid_Special[3][10], 77);
}

TEST_F(EditorTest, AnUnsoundPlainFileGivesWayToTheShippedOne) {
    fs::create_directory("Levels");
    const Bytes good = layout_bytes(EDITED);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    auto changed = [&](size_t at, uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte short", Bytes(good.begin(), good.end() - 1)},
        {"colour 0", changed(8 * 17, 0)},
        {"colour 6", changed(8 * 79, 6)},
        {"flag 2", changed(8 * 3 + 4, 2)},
        {"negative colour", changed(8 * 40 + 3, 0x80)},
    };
    for (const Case& c : cases) {
        write_file("Levels/level6.glt", c.bytes);
        set_layout(NINES);
        Load_Arena_Data(6);
        EXPECT_EQ(board_layout(), embedded_layout(6)) << c.what;
    }
    // A folder in the file's place.
    fs::remove("Levels/level6.glt");
    fs::create_directory("Levels/level6.glt");
    set_layout(NINES);
    Load_Arena_Data(6);
    EXPECT_EQ(board_layout(), embedded_layout(6));
    // Bytes after the 640th are not part of the layout.
    Bytes longer = good;
    longer.resize(700, 0xff);
    write_file("Levels/level8.glt", longer);
    Load_Arena_Data(8);
    EXPECT_EQ(board_layout(), EDITED);
}

TEST_F(EditorTest, NumbersWithoutALevelStillLoadNothing) {
    fs::create_directory("Levels");
    for (int level : {0, 56, -1}) {
        write_file(level_file_name(level), layout_bytes(EDITED));
        set_layout(NINES);
        Load_Arena_Data(level);
        EXPECT_EQ(board_layout(), NINES) << level;
    }
}

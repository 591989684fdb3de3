// Level loads in the editor build: a plain layout file in the working folder's Levels
// folder comes before the shipped one as long as every value it holds is sound, and a
// file cut short loads up to its cut.
#include <algorithm>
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
    auto cut = [](Bytes b, size_t size) {
        b.resize(size);
        return b;
    };
    const Case cases[] = {
        {"colour 0", changed(8 * 17, 0)},
        {"colour 6", changed(8 * 79, 6)},
        {"flag 2", changed(8 * 3 + 4, 2)},
        {"negative colour", changed(8 * 40 + 3, 0x80)},
        {"flag 2, then cut in row 2", cut(changed(8 * 3 + 4, 2), 8 * 20 + 4)},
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

// A plain file cut short: each whole value before the cut takes its place, a cell whose
// colour is there but not its flag keeps its flag, and every cell after the cut keeps what
// it held. S then writes the whole board back, so nothing the file held is lost.
TEST_F(EditorTest, APlainFileCutShortLoadsUpToTheCut) {
    fs::create_directory("Levels");
    const Bytes good = layout_bytes(EDITED);
    const Layout before(ARENA_HEIGHT, std::string(ARENA_WIDTH, 'E'));  // special blocks of colour 5
    struct Case {
        const char* what;
        size_t size;   // bytes the file keeps
        Layout board;  // after the load
    };
    // Row 4 of EDITED is 5123A512: its cell (3, 4), colour 3, is the 36th record.
    const Case cases[] = {
        {"cut in the middle of row 4",
         8 * 35,
         {"12345123", "23451234", "34512345", "45123451", "512EEEEE", "EEEEEEEE", "EEEEEEEE",
          "EEEEEEEE", "EEEEEEEE", "EEEEEEEE"}},
        {"and half of the next colour", 8 * 35 + 2,
         {"12345123", "23451234", "34512345", "45123451", "512EEEEE", "EEEEEEEE", "EEEEEEEE",
          "EEEEEEEE", "EEEEEEEE", "EEEEEEEE"}},
        {"its colour read, not its flag", 8 * 35 + 4,
         {"12345123", "23451234", "34512345", "45123451", "512CEEEE", "EEEEEEEE", "EEEEEEEE",
          "EEEEEEEE", "EEEEEEEE", "EEEEEEEE"}},
        {"and half of its flag", 8 * 35 + 6,
         {"12345123", "23451234", "34512345", "45123451", "512CEEEE", "EEEEEEEE", "EEEEEEEE",
          "EEEEEEEE", "EEEEEEEE", "EEEEEEEE"}},
        {"only the last flag missing", 8 * 80 - 4,
         {"12345123", "23451234", "34512345", "45123451", "5123A512", "12345123", "23451234",
          "34512345", "45123451", "512345EB"}},
        {"empty", 0, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.size));
        // What stands of a value cut through is never read, even where it could not be held.
        if (c.size % 4 != 0) bytes.back() = 0xff;
        write_file("Levels/level6.glt", bytes);
        set_layout(before);
        Load_Arena_Data(6);
        EXPECT_EQ(board_layout(), c.board);
    }

    // The editor's L, then S: the file is whole again and holds every cell it held.
    editor_level_num = 6;
    write_file("Levels/level6.glt", Bytes(good.begin(), good.begin() + 8 * 35 + 4));
    set_layout(before);
    key(EDITOR_KEY_LOAD);
    EXPECT_EQ(board_layout(), cases[2].board);
    key(EDITOR_KEY_SAVE);
    frame();
    EXPECT_EQ(info_text(), "saved ");
    const Bytes saved = read_file("Levels/level6.glt");
    ASSERT_EQ(saved.size(), good.size());
    EXPECT_TRUE(std::equal(good.begin(), good.begin() + 8 * 35 + 4, saved.begin()));
    set_layout(before);
    Load_Arena_Data(6);
    EXPECT_EQ(board_layout(), cases[2].board);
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

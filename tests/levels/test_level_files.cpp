/*
 * Checks how level layouts move between files and the global tables arenaGrid and
 * arenaGrid_Special, both indexed [x][y]. A layout is 640 bytes: 80 cells row by row, each a
 * little-endian colour followed by a flag. Tests first fill both tables with a known value, so
 * that a cell the loader wrote can be told from one it left alone. Tests that save files run in a
 * temporary folder, because the level paths are relative to the working directory.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arena/arena_board.h"
#include "levels/level_files.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"
#include "support/test_folder.h"

namespace {

constexpr int JUNK = 77;   // a value no layout holds

// Fills the tables to their full extent and not just the playing area, so that a write past the 8
// by 10 board shows up too.
void fill_board(int32_t value) {
    for (int x = 0; x < ARENA_TABLE_X; ++x)
        for (int y = 0; y < ARENA_TABLE_Y; ++y) {
            arenaGrid[x][y] = value;
            arenaGrid_Special[x][y] = value;
        }
}

bool board_is(int32_t value) {
    for (int x = 0; x < ARENA_TABLE_X; ++x)
        for (int y = 0; y < ARENA_TABLE_Y; ++y)
            if (arenaGrid[x][y] != value || arenaGrid_Special[x][y] != value) return false;
    return true;
}

// An unknown name gives an empty vector, so callers that go on to index the bytes check the size
// first or rely on a shipped name.
std::vector<unsigned char> embedded_bytes(const std::string& name) {
    EmbeddedFile f;
    if (!find_embedded_file(name, f)) return {};
    // The two pointers do not convert to unsigned char, so the braces pick the range constructor
    // and copy the bytes.
    return {f.data, f.data + f.length};
}

// A file that cannot be opened also gives an empty vector, since the iterator is at its end from
// the start.
std::vector<unsigned char> file_bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites four bytes in place, so at + 3 must lie inside b. The cast to unsigned makes negative
// values shift as plain bits: -3 becomes fd ff ff ff.
void put_le32(std::vector<unsigned char>& b, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(uint32_t(v) >> (8 * i));
}

// Runs a test body in a fresh temporary working directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override {
        register_embedded_assets();
        // Taken before the change of directory; TearDown needs it to go back.
        old_ = std::filesystem::current_path();
        dir_ = test_path("levels");
        // Clears what an interrupted run may have left, so each test starts with an empty folder.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // Leave the folder before deleting it, or the process would be standing in a directory
        // that is gone.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path old_, dir_;
};

}  // namespace

TEST(LevelFiles, LevelOneReadsIntoTheBoard) {
    register_embedded_assets();
    auto bytes = embedded_bytes("Levels/level1.glt");
    ASSERT_EQ(bytes.size(), 640u);
    // The first two cells: colour 3 with flag 0, then colour 2 with flag 0.
    const unsigned char head[16] = {3, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), head, 16), 0);

    fill_board(JUNK);
    EXPECT_EQ(Load_Arena_Data(1), 0);
    // Eight consecutive cells of the file land along x in row 0, which would fail if the loader
    // ran down the columns.
    const int top[8] = {3, 2, 2, 1, 4, 3, 2, 4};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(arenaGrid[x][0], top[x]) << x;
    EXPECT_EQ(arenaGrid[0][0], 3);
    EXPECT_EQ(arenaGrid[7][0], 4);
    EXPECT_EQ(arenaGrid[0][9], 3);
    EXPECT_EQ(arenaGrid[7][9], 3);
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) EXPECT_EQ(arenaGrid_Special[x][y], 0);
}

TEST(LevelFiles, EveryLevelFillsTheBoardAndNothingElse) {
    register_embedded_assets();
    for (int level = 1; level <= 55; ++level) {
        // Refilled for every level; otherwise values of the level before could pass for freshly
        // loaded ones.
        fill_board(JUNK);
        Load_Arena_Data(level);
        for (int x = 0; x < ARENA_TABLE_X; ++x) {
            for (int y = 0; y < ARENA_TABLE_Y; ++y) {
                if (x < ARENA_WIDTH && y < ARENA_HEIGHT) {
                    EXPECT_GE(arenaGrid[x][y], 1) << level;
                    EXPECT_LE(arenaGrid[x][y], 5) << level;
                    EXPECT_EQ(arenaGrid_Special[x][y], 0) << level;
                } else {
                    EXPECT_EQ(arenaGrid[x][y], JUNK) << level;
                    EXPECT_EQ(arenaGrid_Special[x][y], JUNK) << level;
                }
            }
        }
    }
}

TEST(LevelFiles, NumbersWithoutAFileLeaveTheBoard) {
    register_embedded_assets();
    // Names are matched as written, so a padded number such as 07 finds nothing although level 7
    // exists.
    for (const char* name : {"Levels/level0.glt", "Levels/level56.glt", "Levels/level07.glt",
                             "Levels/level-1.glt", "ParticleSave/part0.par",
                             "ParticleSave/part19.par", "ParticleSave/part01.par"})
        EXPECT_FALSE(open_stream(std::string("incbin::") + name, StreamMode::read)) << name;
    EXPECT_TRUE(open_stream("incbin::Levels/level7.glt", StreamMode::read));
    EXPECT_TRUE(open_stream("incbin::Levels/level55.glt", StreamMode::read));
    for (int level : {0, 56, -1, 100, 1000}) {
        fill_board(JUNK);
        Load_Arena_Data(level);
        EXPECT_TRUE(board_is(JUNK)) << level;
    }
}

// A layout that is cut short or holds a value no board cell can hold is refused whole.
TEST(LevelFiles, AFaultyLayoutLeavesTheBoard) {
    register_embedded_assets();
    auto good = embedded_bytes("Levels/level1.glt");
    struct Case {
        const char* what;
        int keep;          // bytes kept (-1: all)
        // Cell i starts at byte 8 * i and its flag 4 bytes later: 8 * 12 + 4 = 100 is the flag of
        // cell 12, at x = 4, y = 1.
        size_t at;         // byte offset to overwrite
        int32_t value;
        bool taken;
    };
    // The three short cases write 3 over the 3 already at offset 0, so their length is the only
    // thing that differs from the good file.
    const Case cases[] = {
        {"short by one byte", 639, 0, 3, false},
        {"only the colours of half the board", 320, 0, 3, false},
        {"empty file", 0, 0, 3, false},
        {"empty cell", -1, 8 * 10, 0, false},
        {"colour 6", -1, 8 * 79, 6, false},
        {"negative colour", -1, 8 * 40, -3, false},
        {"flag 2", -1, 8 * 5 + 4, 2, false},
        {"flag -1", -1, 8 * 79 + 4, -1, false},
        {"a special block", -1, 8 * 12 + 4, 1, true},
        {"the last colour 5", -1, 8 * 79, 5, true},
    };
    // A deque grows at the end without moving its elements, so bytes registered earlier stay where
    // the store looks for them. Being static, they also outlive this test.
    static std::deque<std::vector<unsigned char>> kept;  // the store keeps the bytes
    int n = 0;
    for (const Case& c : cases) {
        std::vector<unsigned char>* bytes = &kept.emplace_back(good);
        // Overwrite first, cut second: the empty case would have no byte left at offset 0 to write
        // to.
        put_le32(*bytes, c.at, c.value);
        if (c.keep >= 0) bytes->resize(static_cast<size_t>(c.keep));
        // Each case gets a number of its own above the 55 shipped levels, since a name can be
        // registered only once. Level 100 is also loaded by the test above, which expects an
        // untouched board, so the first case has to stay a refused one.
        int level = 100 + n++;
        std::string name = "Levels/level" + std::to_string(level) + ".glt";
        Register_Embedded_File(name, bytes->data(), static_cast<int>(bytes->size()));
        fill_board(JUNK);
        Load_Arena_Data(level);
        if (!c.taken) {
            EXPECT_TRUE(board_is(JUNK)) << c.what;
            continue;
        }
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x < ARENA_WIDTH; ++x) {
                size_t at = 8 * (8 * y + x);
                // Comparing the lowest byte is enough, as accepted colours and flags are small and
                // not negative.
                EXPECT_EQ(arenaGrid[x][y], (*bytes)[at]) << c.what;
                EXPECT_EQ(arenaGrid_Special[x][y], (*bytes)[at + 4]) << c.what;
            }
        // The first column to the right of the board.
        EXPECT_EQ(arenaGrid[8][0], JUNK) << c.what;
    }
    // Bytes after the 640th are not part of the layout.
    std::vector<unsigned char>* longer = &kept.emplace_back(good);
    // The 60 added bytes are all 0xff, so reading them as cells would give -1, a value refused in
    // the cases above.
    longer->resize(700, 0xff);
    Register_Embedded_File("Levels/level200.glt", longer->data(), static_cast<int>(longer->size()));
    fill_board(JUNK);
    Load_Arena_Data(200);
    EXPECT_EQ(arenaGrid[0][0], 3);
    EXPECT_EQ(arenaGrid[7][9], 3);
}

TEST_F(InTempDir, SavedLayoutReadsBackExactly) {
    std::filesystem::create_directory("Levels");
    fill_board(JUNK);
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            // Runs through 0 to 5, for instance 0 at (0, 0) and 3 at (1, 0). The 0 is a value the
            // loader refuses but saving writes out.
            arenaGrid[x][y] = (x * 3 + y * 7) % 6;
            arenaGrid_Special[x][y] = (x + y) % 5 == 0;
        }
    arenaGrid[2][3] = -9;  // saved as it stands
    EXPECT_EQ(Save_Arena_Data(7), 0);
    auto bytes = file_bytes("Levels/level7.glt");
    ASSERT_EQ(bytes.size(), 640u);
    // Read through a plain stream instead of Load_Arena_Data, which would refuse the 0 and -9
    // cells.
    auto in = open_memory_stream(bytes.data(), static_cast<int>(bytes.size()));
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            EXPECT_EQ(in->read_int(), arenaGrid[x][y]) << x << "," << y;
            EXPECT_EQ(in->read_int(), arenaGrid_Special[x][y]) << x << "," << y;
        }
    // 160 ints use up the 640 bytes exactly, with none missing.
    EXPECT_FALSE(in->short_read());
}

TEST_F(InTempDir, SavingWithoutTheFolderWritesNothing) {
    fill_board(1);
    // The result is 0 here as well as after a successful save, so the missing folder is what
    // proves that nothing was written.
    EXPECT_EQ(Save_Arena_Data(3), 0);
    EXPECT_FALSE(std::filesystem::exists("Levels"));
    EXPECT_EQ(Create_Empty_Level_Files(), 0);
    EXPECT_FALSE(std::filesystem::exists("Levels"));
}

TEST_F(InTempDir, EmptyLevelFilesAllHoldLevelOne) {
    std::filesystem::create_directory("Levels");
    // The board holds junk beforehand, so the files cannot have been made from what was on it.
    fill_board(JUNK);
    EXPECT_EQ(Create_Empty_Level_Files(), 0);
    auto one = embedded_bytes("Levels/level1.glt");
    for (int level = 1; level <= 55; ++level)
        EXPECT_EQ(file_bytes("Levels/level" + std::to_string(level) + ".glt"), one) << level;
    EXPECT_FALSE(std::filesystem::exists("Levels/level56.glt"));
    // Level one is also left on the board: its top row has 1 at x = 3.
    EXPECT_EQ(arenaGrid[3][0], 1);
}

// The game build reads only the shipped layouts: a plain file of the same name beside the
// program changes nothing (the editor build prefers it; see tests/editor/).
TEST_F(InTempDir, TheGameIgnoresPlainLayoutFiles) {
    std::filesystem::create_directory("Levels");
    // Sets the flags to 0 as well, so the saved file would be accepted if it were read.
    fill_board(0);
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) arenaGrid[x][y] = 4;  // a sound layout
    EXPECT_TRUE(save_level_file(3));
    fill_board(JUNK);
    Load_Arena_Data(3);
    auto shipped = embedded_bytes("Levels/level3.glt");
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) EXPECT_EQ(arenaGrid[x][y], shipped[8 * (8 * y + x)]);
}

TEST_F(InTempDir, SaveTellsWhetherTheFileWasWritten) {
    fill_board(2);
    EXPECT_FALSE(save_level_file(5));  // no Levels folder
    std::filesystem::create_directory("Levels");
    // With the folder in place, these can fail only because of their numbers, just outside 1 to 55
    // or negative.
    for (int level : {0, 56, -1}) EXPECT_FALSE(save_level_file(level)) << level;
    EXPECT_TRUE(std::filesystem::is_empty("Levels"));
    EXPECT_TRUE(save_level_file(5));
    EXPECT_EQ(file_bytes("Levels/level5.glt").size(), 640u);
    // Nothing but the file itself is left in the folder.
    int names = 0;
    for (const auto& e : std::filesystem::directory_iterator("Levels")) {
        EXPECT_EQ(e.path().filename(), "level5.glt");
        ++names;
    }
    EXPECT_EQ(names, 1);
}

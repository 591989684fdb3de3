// The game as shipped has no level editor: F1 does nothing in its game loop, and a plain
// layout file in the working folder does not replace the shipped one at the level start.
#include <gtest/gtest.h>

#include <filesystem>

#include "arena/arena_board.h"
#include "arena/move_rules.h"
#include "common/game_globals.h"
#include "flow/game_world.h"
#include "levels/level_files.h"
#include "platform/input/input.h"
#include "platform/video/recorder.h"
#include "platform/files/store.h"
#include "profiles/temp_folder.h"

TEST(NoEditorInGame, F1AndPlainLayoutFilesChangeNothing) {
    start_game_world();
    std::filesystem::create_directory("Levels");
    for (int level : {1, 6}) {  // the editor's first level, the level played
        Bytes b;
        for (int i = 0; i < LEVEL_FILE_CELLS; ++i) {
            put_int(b, 1 + i % 5);
            put_int(b, i % 7 == 0);
        }
        write_file(level_file_name(level), b);
    }
    EmbeddedFile shipped;
    ASSERT_TRUE(find_embedded_file(level_file_name(6), shipped));
    auto board_is_shipped = [&] {
        for (int i = 0; i < LEVEL_FILE_CELLS; ++i)
            if (arenaGrid[i % 8][i / 8] != shipped.data[8 * i] || arenaGrid_Special[i % 8][i / 8] != 0) return false;
        return true;
    };
    int texts = 0, strokes = 0;
    bool shipped_at_start = false, shipped_after_f1 = false;
    run_game(6, [&](int frame) {
        for (const DrawCall& c : recorder_last_frame()) texts += c.kind == DrawCall::text_call;
        if (frame == 1) shipped_at_start = board_is_shipped();
        if (frame == 3) shipped_after_f1 = board_is_shipped();
        if (frame == 1 || frame == 2) {
            input_key(KEY_F1, true);
            input_key(KEY_F1, false);
        }
        // A press on a cell with a neighbour of its colour: the rules start a stroke.
        int gx = 0, gy = 0;
        for (int y = 0; y < ARENA_HEIGHT; ++y)
            for (int x = 0; x + 1 < ARENA_WIDTH; ++x)
                if (arenaGrid[x][y] == arenaGrid[x + 1][y]) gx = x, gy = y;
        set_mouse(284 + 46 * gx + 23, 102 + 42 * gy + 21, frame >= 5);
        if (arenaPaintModeOn) ++strokes;
        if (frame == 12) Quit_Main_Game = 1;
    });
    EXPECT_TRUE(shipped_at_start);
    EXPECT_TRUE(shipped_after_f1);
    EXPECT_EQ(editor_ModeOn, 0);
    EXPECT_EQ(texts, 0);  // no editor texts, nor any other debug text
    EXPECT_GT(strokes, 0);
}

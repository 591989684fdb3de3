// The level editor on the recorder, in a fresh temporary working folder: stand-in block
// pictures, the editor's two frame steps followed by the board drawing (the share of the
// game loop the editor lives in), scripted mouse and keys, and readers of the texts drawn.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/move_rules.h"
#include "arena_view/view_fixture.h"
#include "common/game_globals.h"
#include "levels/level_editor.h"
#include "levels/level_files.h"
#include "platform/video/display.h"
#include "platform/input/input.h"
#include "platform/files/store.h"
#include "profiles/temp_folder.h"

// A layout as ten rows of eight colour digits; an upper-case letter A..E stands for a
// special block of colour 1..5.
using Layout = std::vector<std::string>;

inline void set_layout(const Layout& rows) {
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            char c = rows[y][x];
            bool special = c >= 'A' && c <= 'E';
            arenaGrid[x][y] = special ? c - 'A' + 1 : c - '0';
            arenaGrid_Special[x][y] = special ? 1 : 0;
        }
}

inline Layout board_layout() {
    Layout rows(ARENA_HEIGHT, std::string(ARENA_WIDTH, '?'));
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            int c = arenaGrid[x][y], s = arenaGrid_Special[x][y];
            if (c >= 0 && c <= 9 && s == 0) rows[y][x] = static_cast<char>('0' + c);
            if (c >= 1 && c <= 5 && s == 1) rows[y][x] = static_cast<char>('A' + c - 1);
        }
    return rows;
}

// The shipped layout of a level, straight from the embedded bytes (every shipped cell is
// an ordinary block 1..5).
inline Layout embedded_layout(int level) {
    EmbeddedFile f;
    if (!find_embedded_file(level_file_name(level), f) || f.length != LEVEL_FILE_BYTES) return {};
    Layout rows(ARENA_HEIGHT, std::string(ARENA_WIDTH, '?'));
    for (int i = 0; i < LEVEL_FILE_CELLS; ++i)
        if (f.data[8 * i + 4] == 0) rows[i / 8][i % 8] = static_cast<char>('0' + f.data[8 * i]);
    return rows;
}

// A layout no shipped level has: stripes of the five colours with two special blocks.
inline const Layout EDITED = {
    "12345123", "23451234", "34512345", "45123451", "5123A512",
    "12345123", "23451234", "34512345", "45123451", "512345E2",
};

// The debug text whose corner is (x, y) in the last frame; "<none>" when there is none.
inline std::string debug_text_at(float x, float y) {
    for (const DrawCall& c : recorder_last_frame())
        if (c.kind == DrawCall::text_call && c.x == x && c.y == y) return c.text;
    return "<none>";
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ok());
        start_view_test();
        input_mouse_move(0, 0);
        // The editor's start values, for runs of several tests in one process.
        editor_ModeOn = 0;
        editor_level_num = 1;
        Editor_Brush_Cur = 1;
        g_editor_info_text.clear();
        arenaCursorX = arenaCursorY = 0;
    }

    // The editor's frame steps, then the board over the palette, then the present.
    void frame() {
        Editor_Draw();
        HandleKeyboard_Editor();
        DrawArena(arenaScreenPosX, arenaScreenPosY, 1.0f);
        present_frame();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void mouse_at(int x, int y) {
        input_mouse_move(x, y);
        frame();
    }
    // Over the centre of board cell (x, y) for one frame.
    void mouse_over_cell(int x, int y) {
        mouse_at(arenaScreenPosX + ARENA_CELL_W * x + 23, arenaScreenPosY + ARENA_CELL_H * y + 21);
    }
    void button(bool down) {
        input_mouse_button(MOUSE_LEFT, down);
        frame();
    }
    // A press and release at (x, y), a frame each.
    void click_at(int x, int y) {
        input_mouse_move(x, y);
        button(true);
        button(false);
    }
    // One hit of the key, seen by the next frame.
    void key(int code) {
        input_key(code, true);
        input_key(code, false);
        frame();
    }

    static std::string text_at(float x, float y) { return debug_text_at(x, y); }
    static std::string info_text() { return debug_text_at(600, 70); }

    TempFolder folder_;
};

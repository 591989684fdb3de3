// The editor's frame steps on the recorder: the palette and the status texts, picking a
// brush, painting while the button is held, the cursor and digit keys, saving, loading
// and stepping through the levels, and what a failed save shows.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "editor_fixture.h"

namespace {

namespace fs = std::filesystem;

// The layout file of a level as the game's reader sees it: loaded over a board of zeros.
Layout read_back(int level) {
    Layout keep = board_layout();
    set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '0')));
    Load_Arena_Data(level);
    Layout got = board_layout();
    set_layout(keep);
    return got;
}

std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

TEST_F(EditorTest, PaletteAndStatusTexts) {
    // Whatever the drawing state was, the palette is drawn plain.
    set_rotation(45.0f);
    set_scale(2.0f, 2.0f);
    set_alpha(0.25f);
    set_blend(Blend::additive);
    input_mouse_move(123, 456);
    frame();
    const auto& calls = recorder_last_frame();
    ASSERT_GE(calls.size(), 15u);
    for (int i = 0; i < 10; ++i) {
        const DrawCall& c = calls[i];
        const int column = i % 5, colour = column + 1;
        const bool special = i < 5;
        ASSERT_EQ(c.kind, DrawCall::image_call) << i;
        EXPECT_EQ(c.path, block_name(1, colour, special ? "special" : "Idle")) << i;
        EXPECT_EQ(c.cell, 0) << i;
        EXPECT_EQ(c.x, 307 + 50 * column) << i;
        EXPECT_EQ(c.y, special ? 25 : 75) << i;
        EXPECT_EQ(c.state.blend, Blend::alpha) << i;
        EXPECT_EQ(c.state.alpha, 1.0f) << i;
        EXPECT_EQ(c.state.rotation, 0.0f) << i;
        EXPECT_EQ(c.state.scale_x, 1.0f) << i;
        EXPECT_EQ(c.state.scale_y, 1.0f) << i;
    }
    // The five texts follow in their order, white, before the board.
    const float corners[5][2] = {{600, 0}, {600, 20}, {600, 40}, {600, 70}, {300, 0}};
    const char* texts[5] = {"EDITOR Level: 1", "0 0", "123 456", "", "1"};
    for (int i = 0; i < 5; ++i) {
        const DrawCall& c = calls[10 + i];
        ASSERT_EQ(c.kind, DrawCall::text_call) << i;
        EXPECT_EQ(c.x, corners[i][0]) << i;
        EXPECT_EQ(c.y, corners[i][1]) << i;
        EXPECT_EQ(c.text, texts[i]) << i;
        EXPECT_EQ(c.state.red + c.state.green + c.state.blue, 3 * 255) << i;
        EXPECT_EQ(c.state.blend, Blend::alpha) << i;
        EXPECT_EQ(c.state.alpha, 1.0f) << i;
    }
    // The cursor text shows the cell the mouse was over at the last frame's key step.
    frame();
    EXPECT_EQ(text_at(600, 20), "0 8");
    mouse_at(645, 110);
    mouse_at(645, 110);
    EXPECT_EQ(text_at(600, 20), "7 0");
    EXPECT_EQ(text_at(600, 40), "645 110");

    // The palette follows the level's block set.
    Init_Block_Color_Set(6);
    frame();
    EXPECT_EQ(recorder_last_frame()[0].path, block_name(2, 1, "special"));
    EXPECT_EQ(recorder_last_frame()[9].path, block_name(2, 5, "Idle"));
}

TEST_F(EditorTest, ClicksPickTheBrush) {
    struct Case {
        int x, y;
        int brush;  // after the click; 0: unchanged
    };
    const Case cases[] = {
        {300, 30, 21},  {350, 75, 2},   {540, 30, 0},  {334, 30, 1},  {307, 25, 21},
        {507, 25, 25},  {457, 75, 4},   {285, 1, 21},  {331, 47, 21}, {284, 25, 1},
        {332, 25, 1},   {300, 48, 1},   {300, 50, 1},  {300, 51, 1},  {529, 94, 5},
        {529, 95, 0},   {530, 25, 0},   {280, 25, 0},  {281, 25, 1},  {300, -5, 1},
        {407, 200, 0},  {700, 10, 0},
    };
    for (const Case& c : cases) {
        Editor_Brush_Cur = 3;
        click_at(c.x, c.y);
        EXPECT_EQ(Editor_Brush_Cur, c.brush ? c.brush : 3) << c.x << "," << c.y;
        frame();
        EXPECT_EQ(text_at(300, 0), std::to_string(Editor_Brush_Cur)) << c.x << "," << c.y;
    }
    // The press count is read every frame, wherever the mouse is, so none is left for a
    // later reader of the frame.
    input_mouse_move(700, 300);
    input_mouse_button(MOUSE_LEFT, true);
    frame();
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 0);
    input_mouse_button(MOUSE_LEFT, false);

    EXPECT_EQ(Check_One_Clicked_Block(300, 30, 0, 0), 1);
    EXPECT_EQ(Check_One_Clicked_Block(300, 30, 1, 0), 0);
    EXPECT_EQ(Check_One_Clicked_Block(350, 75, 1, 1), 1);
    EXPECT_EQ(Pickup_Block_Clicked(540, 30), 1);  // beyond the zone it still finds no box
}

TEST_F(EditorTest, HeldButtonPaintsTheCursorCellOfEveryFrame) {
    set_layout(EDITED);
    const Layout before = EDITED;
    click_at(457, 75);  // brush 4
    ASSERT_EQ(Editor_Brush_Cur, 4);
    // A click on the palette paints nothing: the paint zone begins below y 100.
    EXPECT_EQ(board_layout(), before);

    // Press over (1, 1) and drag right to (3, 1), then down to (3, 3): each frame paints the
    // cell the cursor was on at the end of the frame before.
    mouse_over_cell(1, 1);
    input_mouse_button(MOUSE_LEFT, true);
    mouse_over_cell(2, 1);  // paints (1, 1)
    EXPECT_EQ(arenaGrid[1][1], 4);
    mouse_over_cell(3, 1);  // paints (2, 1)
    mouse_over_cell(3, 2);  // paints (3, 1)
    mouse_over_cell(3, 3);  // paints (3, 2)
    input_mouse_button(MOUSE_LEFT, false);
    frame();                // released: (3, 3) keeps its colour
    Layout want = before;
    want[1][1] = want[1][2] = want[1][3] = want[2][3] = '4';
    EXPECT_EQ(board_layout(), want);

    // A special brush makes the cell special; an ordinary brush makes it ordinary again.
    click_at(357, 25);  // brush 22
    ASSERT_EQ(Editor_Brush_Cur, 22);
    mouse_over_cell(6, 4);
    button(true);
    button(false);
    EXPECT_EQ(arenaGrid[6][4], 2);
    EXPECT_EQ(arenaGrid_Special[6][4], 1);
    click_at(307, 75);  // brush 1
    mouse_over_cell(6, 4);
    button(true);
    button(false);
    EXPECT_EQ(arenaGrid[6][4], 1);
    EXPECT_EQ(arenaGrid_Special[6][4], 0);
}

TEST_F(EditorTest, PaintZoneEdges) {
    struct Case {
        int x, y;
        int cx, cy;  // the cell painted; -1: none
    };
    const Case cases[] = {
        {290, 520, 0, 9}, {645, 110, 7, 0}, {281, 101, 0, 0}, {649, 529, 7, 9},
        {280, 300, -1, 0}, {650, 300, -1, 0}, {400, 100, -1, 0}, {400, 530, -1, 0},
        {700, 300, -1, 0}, {400, 50, -1, 0},
    };
    for (const Case& c : cases) {
        Editor_Brush_Cur = 25;
        set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '1')));
        mouse_at(c.x, c.y);  // the cursor settles on the cell
        input_mouse_button(MOUSE_LEFT, true);
        frame();
        input_mouse_button(MOUSE_LEFT, false);
        frame();
        Layout want(ARENA_HEIGHT, std::string(ARENA_WIDTH, '1'));
        if (c.cx >= 0) want[c.cy][c.cx] = 'E';
        EXPECT_EQ(board_layout(), want) << c.x << "," << c.y;
    }
    // Put_Block leaves cells off the board alone.
    arenaGrid[8][0] = arenaGrid[0][10] = 77;
    Put_Block(8, 0, 3, 1);
    Put_Block(0, 10, 3, 1);
    Put_Block(-1, 0, 3, 1);
    EXPECT_EQ(arenaGrid[8][0], 77);
    EXPECT_EQ(arenaGrid[0][10], 77);
}

TEST_F(EditorTest, ArrowsAndDigits) {
    set_layout(EDITED);
    mouse_over_cell(4, 4);  // over the special block of colour 1 at (4, 4)
    // A digit recolours the cursor cell and keeps it special.
    key(EDITOR_KEY_COLOUR_1 + 2);
    EXPECT_EQ(arenaGrid[4][4], 3);
    EXPECT_EQ(arenaGrid_Special[4][4], 1);
    // An arrow moves the cursor for the rest of that frame, so a digit hit with it sets the
    // moved cell; the next frame shows the moved cursor, and after that it follows the
    // mouse again.
    struct Case {
        int arrow, cx, cy;
    };
    const Case moves[] = {{KEY_UP, 4, 3}, {KEY_RIGHT, 5, 4}, {KEY_DOWN, 4, 5}, {KEY_LEFT, 3, 4}};
    for (const Case& m : moves) {
        set_layout(EDITED);
        input_key(m.arrow, true);
        input_key(m.arrow, false);
        input_key(EDITOR_KEY_COLOUR_1, true);
        input_key(EDITOR_KEY_COLOUR_1, false);
        frame();
        Layout want = EDITED;
        want[m.cy][m.cx] = '1';
        EXPECT_EQ(board_layout(), want) << m.arrow;
        EXPECT_EQ(arenaCursorX, m.cx) << m.arrow;
        EXPECT_EQ(arenaCursorY, m.cy) << m.arrow;
        frame();
        EXPECT_EQ(text_at(600, 20), std::to_string(m.cx) + " " + std::to_string(m.cy)) << m.arrow;
        frame();
        EXPECT_EQ(text_at(600, 20), "4 4") << m.arrow;
    }
    // Every digit 1..5, each its own colour; two digits in one frame: the higher wins.
    for (int d = 1; d <= 5; ++d) {
        key(EDITOR_KEY_COLOUR_1 + d - 1);
        EXPECT_EQ(arenaGrid[4][4], d);
    }
    input_key(EDITOR_KEY_COLOUR_1 + 4, true);
    input_key(EDITOR_KEY_COLOUR_1 + 1, true);
    frame();
    EXPECT_EQ(arenaGrid[4][4], 5);
    input_key(EDITOR_KEY_COLOUR_1 + 4, false);
    input_key(EDITOR_KEY_COLOUR_1 + 1, false);
    // The arrows stop at the board's edges.
    set_layout(EDITED);
    const struct {
        int mx, my, arrow, cx, cy;
    } edges[] = {{0, 0, KEY_UP, 0, 0}, {0, 0, KEY_LEFT, 0, 0}, {7, 9, KEY_DOWN, 7, 9}, {7, 9, KEY_RIGHT, 7, 9}};
    for (const auto& e : edges) {
        mouse_over_cell(e.mx, e.my);
        input_key(e.arrow, true);
        input_key(e.arrow, false);
        input_key(EDITOR_KEY_COLOUR_1 + 2, true);
        input_key(EDITOR_KEY_COLOUR_1 + 2, false);
        frame();
        EXPECT_EQ(arenaCursorX, e.cx);
        EXPECT_EQ(arenaCursorY, e.cy);
        EXPECT_EQ(arenaGrid[e.cx][e.cy], 3);
    }
}

TEST_F(EditorTest, SaveWritesTheBoardAndReadsBackExactly) {
    fs::create_directory("Levels");
    set_layout(EDITED);
    frame();
    EXPECT_EQ(info_text(), "");
    editor_level_num = 7;
    key(EDITOR_KEY_SAVE);
    frame();
    EXPECT_EQ(info_text(), "saved ");
    // 640 bytes, cell records row by row, colour then flag, little-endian.
    const Bytes bytes = read_file("Levels/level7.glt");
    ASSERT_EQ(bytes.size(), 640u);
    Bytes want;
    for (int y = 0; y < ARENA_HEIGHT; ++y)
        for (int x = 0; x < ARENA_WIDTH; ++x) {
            put_int(want, arenaGrid[x][y]);
            put_int(want, arenaGrid_Special[x][y]);
        }
    EXPECT_EQ(bytes, want);
    EXPECT_EQ(bytes[8 * 36], 1);      // (4, 4): colour 1,
    EXPECT_EQ(bytes[8 * 36 + 4], 1);  // special
    // The game's reader gives the board back, and the safe save leaves nothing beside it.
    EXPECT_EQ(read_back(7), EDITED);
    EXPECT_EQ(names_in("Levels"), std::vector<std::string>{"level7.glt"});
    // Saving again replaces the file whole.
    set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '2')));
    key(EDITOR_KEY_SAVE);
    EXPECT_EQ(read_back(7), Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '2')));
    EXPECT_EQ(names_in("Levels"), std::vector<std::string>{"level7.glt"});
}

TEST_F(EditorTest, AFailedSaveSaysSo) {
    struct Case {
        const char* what;
        void (*prepare)();
    };
    const Case cases[] = {
        {"no Levels folder", [] {}},
        {"Levels is a file", [] { write_file("Levels", Bytes{1, 2, 3}); }},
        {"the level's name is a folder",
         [] {
             fs::create_directory("Levels");
             fs::create_directory("Levels/level3.glt");
         }},
    };
    for (const Case& c : cases) {
        fs::remove_all("Levels");
        c.prepare();
        // A successful save first, elsewhere, so the text visibly changes.
        g_editor_info_text = "saved ";
        editor_level_num = 3;
        set_layout(EDITED);
        key(EDITOR_KEY_SAVE);
        frame();
        EXPECT_EQ(info_text(), "save failed ") << c.what;
        EXPECT_EQ(board_layout(), EDITED) << c.what;
        EXPECT_FALSE(fs::is_regular_file("Levels/level3.glt")) << c.what;
        // Nothing was left behind in the working folder or in Levels.
        for (const std::string& n : folder_.names()) EXPECT_EQ(n, "Levels") << c.what;
        if (fs::is_directory("Levels")) {
            for (const std::string& n : names_in("Levels")) EXPECT_EQ(n, "level3.glt") << c.what;
        }
    }
}

TEST_F(EditorTest, AReadOnlyFolderKeepsTheEarlierFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    fs::create_directory("Levels");
    set_layout(EDITED);
    editor_level_num = 9;
    key(EDITOR_KEY_SAVE);
    ASSERT_EQ(read_back(9), EDITED);
    ASSERT_EQ(::chmod("Levels", 0555), 0);
    set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '4')));
    key(EDITOR_KEY_SAVE);
    frame();
    EXPECT_EQ(info_text(), "save failed ");
    ::chmod("Levels", 0755);
    EXPECT_EQ(read_back(9), EDITED);
    EXPECT_EQ(names_in("Levels"), std::vector<std::string>{"level9.glt"});
}

TEST_F(EditorTest, LoadPrefersTheSavedFile) {
    fs::create_directory("Levels");
    editor_level_num = 12;
    set_layout(EDITED);
    // Without a file of its own, L brings the shipped layout.
    key(EDITOR_KEY_LOAD);
    frame();
    EXPECT_EQ(board_layout(), embedded_layout(12));
    EXPECT_EQ(info_text(), "loaded ");
    // Once saved, L brings the saved layout back over later changes.
    set_layout(EDITED);
    key(EDITOR_KEY_SAVE);
    set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '3')));
    key(EDITOR_KEY_LOAD);
    EXPECT_EQ(board_layout(), EDITED);
    frame();
    EXPECT_EQ(info_text(), "loaded ");
}

TEST_F(EditorTest, SteppingSavesFirstAndKeepsEveryEdit) {
    fs::create_directory("Levels");
    ASSERT_NE(embedded_layout(1), embedded_layout(2));
    set_layout(EDITED);
    g_editor_info_text = "loaded ";
    // + saves level 1 and loads level 2's shipped layout; the status text stays.
    key(EDITOR_KEY_NEXT);
    frame();
    EXPECT_EQ(editor_level_num, 2);
    EXPECT_EQ(text_at(600, 0), "EDITOR Level: 2");
    EXPECT_EQ(info_text(), "loaded ");
    EXPECT_EQ(board_layout(), embedded_layout(2));
    EXPECT_EQ(read_back(1), EDITED);
    // An edit on level 2, then back: - saves level 2 and loads level 1's saved file.
    mouse_over_cell(0, 0);
    key(EDITOR_KEY_COLOUR_1 + 4);
    Layout level2 = embedded_layout(2);
    level2[0][0] = '5';
    ASSERT_EQ(board_layout(), level2);
    key(EDITOR_KEY_PREVIOUS);
    EXPECT_EQ(editor_level_num, 1);
    EXPECT_EQ(board_layout(), EDITED);
    key(EDITOR_KEY_NEXT);
    EXPECT_EQ(board_layout(), level2);
    // - at level 1 saves level 1 and stays there with the board as it was.
    key(EDITOR_KEY_PREVIOUS);
    set_layout(Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '1')));
    key(EDITOR_KEY_PREVIOUS);
    EXPECT_EQ(editor_level_num, 1);
    EXPECT_EQ(board_layout(), Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '1')));
    EXPECT_EQ(read_back(1), Layout(ARENA_HEIGHT, std::string(ARENA_WIDTH, '1')));
    // + at level 55 does the same there.
    editor_level_num = 54;
    key(EDITOR_KEY_NEXT);
    EXPECT_EQ(editor_level_num, 55);
    EXPECT_EQ(board_layout(), embedded_layout(55));
    set_layout(EDITED);
    key(EDITOR_KEY_NEXT);
    EXPECT_EQ(editor_level_num, 55);
    EXPECT_EQ(board_layout(), EDITED);
    EXPECT_EQ(read_back(55), EDITED);
    EXPECT_EQ(names_in("Levels").size(), 4u);  // levels 1, 2, 54 and 55
}

TEST_F(EditorTest, AStepWhoseSaveFailsStaysWithTheEdits) {
    // No Levels folder: neither + nor - may drop the board for the next level.
    set_layout(EDITED);
    editor_level_num = 20;
    for (int k : {EDITOR_KEY_NEXT, EDITOR_KEY_PREVIOUS}) {
        g_editor_info_text.clear();
        key(k);
        frame();
        EXPECT_EQ(editor_level_num, 20) << k;
        EXPECT_EQ(board_layout(), EDITED) << k;
        EXPECT_EQ(info_text(), "save failed ") << k;
    }
    EXPECT_TRUE(folder_.names().empty());
}

TEST_F(EditorTest, WritesOnlyTheFilesOfLevelsOneTo55) {
    fs::create_directory("Levels");
    set_layout(EDITED);
    for (int level : {0, -1, 56, 1000, -2147483647 - 1}) {
        editor_level_num = level;
        key(EDITOR_KEY_SAVE);
        frame();
        EXPECT_EQ(info_text(), "save failed ") << level;
        EXPECT_FALSE(save_level_file(level)) << level;
    }
    EXPECT_TRUE(names_in("Levels").empty());
    for (const std::string& n : folder_.names()) EXPECT_EQ(n, "Levels");
    for (int level : {1, 55}) EXPECT_TRUE(save_level_file(level)) << level;
    EXPECT_EQ(names_in("Levels").size(), 2u);
}

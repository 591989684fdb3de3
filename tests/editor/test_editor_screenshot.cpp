// The editor on the OpenGL backend (the tests run under xvfb-run) with the shipped
// pictures: background, palette, status texts, the arena frame and the board, after a few
// cells were painted. The picture is written for looking at (its path is printed).
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "arena_view/arena_frames.h"
#include "arena_view/arena_view_startup.h"
#include "editor_fixture.h"
#include "support/gl_screen.h"

namespace {

// The blocks' tints a little below their centres (set 1: teal, yellow-green, crimson,
// orange, blue), as the arena screenshot finds them.
const int TINTS[5][3] = {{32, 168, 197}, {91, 176, 25}, {184, 31, 89}, {209, 147, 33}, {34, 46, 207}};

int nearest_tint(const Screenshot& s, int x, int y) {
    int best = 0, best_d = 1 << 30;
    for (int t = 0; t < 5; ++t) {
        const int dr = s.red(x, y) - TINTS[t][0], dg = s.green(x, y) - TINTS[t][1], db = s.blue(x, y) - TINTS[t][2];
        const int d = dr * dr + dg * dg + db * db;
        if (d < best_d) best_d = d, best = t + 1;
    }
    return best;
}

int white_pixels(const Screenshot& s, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (s.red(x, y) > 240 && s.green(x, y) > 240 && s.blue(x, y) > 240) ++n;
    return n;
}

}  // namespace

TEST(EditorScreenshot, PaletteTextsAndBoard) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    set_auto_center_handles(true);
    load_hand_and_block_strips();
    load_board_images();
    ASSERT_NE(ingameblock1ImageSpecial, nullptr) << "the block pictures are not there";
    ImageHandle background = load_image("incbin::gfx/bg/bg1.png", IMAGE_DEFAULT);
    std::filesystem::create_directory("Levels");
    Load_Arena_Data(1);

    auto frame = [&] {
        set_blend(Blend::solid);
        set_rotation(0.0f);
        set_scale(1.0f, 1.0f);
        draw_image(background, 400, 300);
        Editor_Draw();
        HandleKeyboard_Editor();
        set_blend(Blend::alpha);
        set_alpha(1.0f);
        draw_image(arenaFramesImage, 404, 350);
        DrawArena(arenaScreenPosX, arenaScreenPosY, 1.0f);
    };
    // Brush 23 (special, colour 3), then a stroke down column 2 from row 3 to row 6.
    input_mouse_move(407, 25);
    input_mouse_button(MOUSE_LEFT, true);
    frame();
    present_frame();
    input_mouse_button(MOUSE_LEFT, false);
    for (int row = 3; row <= 7; ++row) {
        input_mouse_move(284 + 46 * 2 + 23, 102 + 42 * row + 21);
        if (row == 4) input_mouse_button(MOUSE_LEFT, true);
        frame();
        present_frame();
    }
    input_mouse_button(MOUSE_LEFT, false);
    input_key(EDITOR_KEY_SAVE, true);
    frame();
    present_frame();
    input_mouse_move(560, 470);
    frame();
    const Screenshot shot = take_screenshot();
    present_frame();
    ASSERT_EQ(shot.width, 800);
    for (int row = 3; row <= 6; ++row) {
        EXPECT_EQ(arenaGrid[2][row], 3) << row;
        EXPECT_EQ(arenaGrid_Special[2][row], 1) << row;
    }
    EXPECT_EQ(g_editor_info_text, "saved ");

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "glint_screens";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "editor.png").string();
    EXPECT_TRUE(write_png_file(path, shot.width, shot.height, shot.rgba, false));
    std::printf("screenshot: %s\n", path.c_str());

    // The palette's lower row shows the five colours in order above the frame; the board's
    // ordinary blocks show their own tints.
    for (int c = 0; c < 5; ++c) EXPECT_EQ(nearest_tint(shot, 307 + 50 * c, 75 + 8), c + 1) << c;
    EXPECT_EQ(nearest_tint(shot, 284 + 23, 102 + 21 + 8), arenaGrid[0][0]);
    // The status texts are white on the screen: level, cursor, mouse, status and brush.
    EXPECT_GT(white_pixels(shot, 600, 0, 15 * 8, 16), 60);
    EXPECT_GT(white_pixels(shot, 600, 20, 3 * 8, 16), 10);
    EXPECT_GT(white_pixels(shot, 600, 40, 7 * 8, 16), 30);
    EXPECT_GT(white_pixels(shot, 600, 70, 5 * 8, 16), 20);
    EXPECT_GT(white_pixels(shot, 300, 0, 2 * 8, 16), 10);
    close_display();
}

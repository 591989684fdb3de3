// The OpenGL backend draws the same pictures as the reference screenshots made before its
// draw path batched quads and kept one texture per picture (tests/data/screens/): a scene
// of the drawing layer's calls with shipped pictures (strip cells, every blend, alpha,
// colour, rotation, scale, off-grid positions, clipping, rectangles, text) and a busy
// board in play. Set GLINT_WRITE_REFERENCE=1 to write the references instead.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "arena_view/gl_level.h"

namespace {

constexpr int TOLERANCE = 2;            // largest difference of one channel
constexpr double MAX_OFF_SHARE = 0.001; // share of pixels that may differ at all

std::string reference_path(const std::string& name) {
    return std::string(GLINT_SOURCE_DIR) + "/tests/data/screens/" + name;
}

bool read_png_file(const std::string& path, Screenshot& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    std::vector<png_bytep> rows(out.height);
    for (int y = 0; y < out.height; ++y) rows[y] = &out.rgba[static_cast<size_t>(y) * out.width * 4];
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

// Compares the screen with the reference (or writes it); a copy of the screen is kept in
// the build folder for looking at.
void expect_like_reference(const Screenshot& shot, const std::string& name) {
    ASSERT_EQ(shot.width, 800);
    ASSERT_EQ(shot.height, 600);
    save_screenshot(shot, name);
    if (std::getenv("GLINT_WRITE_REFERENCE")) {
        ASSERT_TRUE(write_png_file(reference_path(name), shot.width, shot.height, shot.rgba, false));
        return;
    }
    Screenshot ref;
    ASSERT_TRUE(read_png_file(reference_path(name), ref)) << reference_path(name);
    ASSERT_EQ(ref.width, shot.width);
    ASSERT_EQ(ref.height, shot.height);
    int off = 0, worst = 0, worst_x = 0, worst_y = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const uint32_t a = shot.rgb(x, y), b = ref.rgb(x, y);
            int d = 0;
            for (int c = 0; c < 24; c += 8) d = std::max(d, std::abs(int((a >> c) & 255) - int((b >> c) & 255)));
            if (d) ++off;
            if (d > worst) worst = d, worst_x = x, worst_y = y;
        }
    std::printf("%s: %d pixels differ from the reference, by at most %d\n", name.c_str(), off, worst);
    EXPECT_LE(worst, TOLERANCE) << name << ": worst at " << worst_x << "," << worst_y << std::hex << " shows "
                                << shot.rgb(worst_x, worst_y) << ", was " << ref.rgb(worst_x, worst_y);
    EXPECT_LE(off, MAX_OFF_SHARE * shot.width * shot.height) << name << ": pixels that differ";
}

}  // namespace

TEST(DrawReference, EveryKindOfDrawingCall) {
    ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    set_auto_center_handles(true);
    ImageHandle bg = load_image("incbin::gfx/bg/bg2.png", IMAGE_DEFAULT);
    ImageHandle blocks = load_strip("incbin::gfx/blocks/Set1/block3Idle.png", 64, 64, 0, 150, IMAGE_FILTERED);
    ImageHandle hand = load_strip("incbin::gfx/mousehand.png", 64, 64, 0, 16, IMAGE_FILTERED);
    ImageHandle glow = load_image("incbin::gfx/glow/glow1.png", IMAGE_DEFAULT);
    set_auto_center_handles(false);
    ImageHandle select = load_image("incbin::gfx/blockselect.png", IMAGE_DEFAULT);  // masked
    ImageHandle sharp = load_strip("incbin::gfx/blocks/Set1/block1Idle.png", 64, 64, 3, 5, 0);  // unfiltered
    ASSERT_TRUE(bg && blocks && hand && glow && select && sharp);

    set_clear_color(30, 40, 50);
    clear_frame();
    set_blend(Blend::solid);
    draw_image(bg, 400, 300);
    set_blend(Blend::alpha);
    for (int i = 0; i < 12; ++i) {
        set_rotation(i * 31.0f);
        set_scale(0.5f + 0.15f * i, 1.6f - 0.1f * i);
        set_alpha(0.35f + 0.05f * i);
        set_color(255 - 15 * i, 120 + 10 * i, 60 + 16 * i);
        draw_image(blocks, 70.0f + 61.3f * i, 80.25f + 7.5f * (i % 3), i * 12);
    }
    set_rotation(0);
    set_scale(1, 1);
    set_color(255, 255, 255);
    set_alpha(1);
    for (int i = 0; i < 10; ++i) draw_image(blocks, 40 + 64 * i, 200, 149 - i);  // on the pixel grid
    set_blend(Blend::additive);
    set_alpha(0.8f);
    for (int i = 0; i < 6; ++i) draw_image(glow, 90.5f + 120 * i, 300.5f);
    set_blend(Blend::masked);
    set_alpha(1);
    draw_image(select, 20, 360);
    draw_image(select, 300.7f, 365.2f);
    set_blend(Blend::alpha);
    // Unfiltered cells on the pixel grid (off it, nearest sampling meets ties on texel
    // edges that either side may win; the game filters every picture it loads).
    for (int i = 0; i < 5; ++i) draw_image(sharp, 500.0f + 40 * i, 380, i);
    set_viewport(100, 430, 300, 80);  // clipped
    set_scale(2.5f, 2.5f);
    draw_image(blocks, 250, 470, 77);
    set_scale(1, 1);
    set_color(200, 30, 90);
    set_alpha(0.6f);
    draw_rect(80, 440, 200, 40);
    set_viewport(0, 0, 800, 600);
    set_blend(Blend::solid);
    set_color(20, 200, 60);
    draw_rect(450.5f, 450, 120, 30);
    set_blend(Blend::alpha);
    set_color(255, 255, 0);
    set_alpha(0.9f);
    draw_debug_text("Glint draws 123 !?", 460, 500);
    set_color(255, 255, 255);
    set_alpha(1);
    for (int i = 0; i < 16; ++i) draw_image(hand, 30 + 48 * i, 560, i);
    expect_like_reference(take_screenshot(), "draw_calls.png");
    close_display();
}

TEST(DrawReference, ABusyBoard) {
    const std::vector<std::string> board = {
        "14345122", "32222245", "51534212", "23451234", "45123451",
        "12345123", "35412345", "51431512", "23444234", "45123451",
    };
    ASSERT_NO_FATAL_FAILURE(start_gl_level_two(board, false));
    view_mouse_to(6, 5, 200);
    for (const Cells& group : {Cells{{6, 0}, {7, 0}}, Cells{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}}}) {
        view_paint(group);
        view_release();
        present_frame();
        view_frames(4);
    }
    view_paint({{2, 6}, {2, 7}, {2, 8}, {3, 8}, {4, 8}});
    view_frames(3);
    view_frame(view_background, view_hand);
    expect_like_reference(take_screenshot(), "busy_board.png");
    close_display();
}

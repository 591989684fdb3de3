// Screenshot tests of the OpenGL backend: draw, read the off-screen target back, check
// pixels. They need an X display (xvfb-run).
#include <SDL.h>
#include <SDL_opengl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/video/draw.h"
#include "platform/video/image.h"
#include "platform/input/input.h"
#include "platform/video/letterbox.h"
#include "platform/files/store.h"
#include "support/gl_screen.h"
#include "support/owned_image.h"
#include "support/png_maker.h"
#include "support/test_folder.h"

namespace {

std::vector<uint8_t> filled(int w, int h, int r, int g, int b, int a = 255) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    return px;
}

ImageHandle plain_image(int w, int h, int r, int g, int b, int flags = IMAGE_DEFAULT) {
    return make_image(w, h, filled(w, h, r, g, b), false, flags, "plain");
}

void solid_rect(float x, float y, float w, float h, int r, int g, int b) {
    set_blend(Blend::solid);
    set_alpha(1);
    set_color(r, g, b);
    draw_rect(x, y, w, h);
    set_color(255, 255, 255);
}

void expect_near_rgb(const Screenshot& s, int x, int y, int r, int g, int b, int tol = 2) {
    EXPECT_NEAR(s.red(x, y), r, tol) << "at " << x << "," << y;
    EXPECT_NEAR(s.green(x, y), g, tol) << "at " << x << "," << y;
    EXPECT_NEAR(s.blue(x, y), b, tol) << "at " << x << "," << y;
}

class GlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_auto_center_handles(false);  // as at start, whatever an earlier test left
        ASSERT_TRUE(start_gl_display(false)) << display_last_error();
    }
    void TearDown() override {
        images_.clear();  // released while their textures' context is still open
        close_display();
    }
    // Keeps img until the test ends.
    ImageHandle keep(ImageHandle img) {
        images_.emplace_back(img);
        return img;
    }

private:
    std::vector<OwnedImage> images_;
};

}  // namespace

TEST_F(GlBackendTest, BlendModesMixAsTheGameExpects) {
    set_clear_color(0, 0, 0);
    clear_frame();
    struct Case {
        const char* name;
        int bg[3];
        int src[3];
        Blend blend;
        float alpha;
        int expect[3];
    } cases[] = {
        {"alpha half", {0, 0, 200}, {255, 255, 255}, Blend::alpha, 0.5f, {128, 128, 228}},
        {"alpha full", {10, 20, 30}, {200, 100, 50}, Blend::alpha, 1.0f, {200, 100, 50}},
        {"additive saturates", {100, 100, 100}, {200, 50, 0}, Blend::additive, 1.0f, {255, 150, 100}},
        {"additive half", {100, 100, 100}, {200, 50, 0}, Blend::additive, 0.5f, {200, 125, 100}},
        {"solid ignores alpha", {90, 90, 90}, {20, 40, 60}, Blend::solid, 0.2f, {20, 40, 60}},
        {"masked keeps opaque", {90, 90, 90}, {20, 40, 60}, Blend::masked, 1.0f, {20, 40, 60}},
        {"masked drops low alpha", {90, 90, 90}, {20, 40, 60}, Blend::masked, 0.4f, {90, 90, 90}},
    };
    int slot = 0;
    for (const Case& c : cases) {
        float x = 20 + 100 * (slot % 7), y = 40;
        solid_rect(x, y, 80, 80, c.bg[0], c.bg[1], c.bg[2]);
        ImageHandle img = keep(plain_image(40, 40, c.src[0], c.src[1], c.src[2], IMAGE_FILTERED));
        set_blend(c.blend);
        set_alpha(c.alpha);
        draw_image(img, x + 20, y + 20);  // handle at the top left
        ++slot;
    }
    Screenshot shot = take_screenshot();
    ASSERT_EQ(shot.width, 800);
    slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int x = 20 + 100 * slot + 40, y = 80;
        expect_near_rgb(shot, x, y, c.expect[0], c.expect[1], c.expect[2]);
        expect_near_rgb(shot, x - 30, y - 30, c.bg[0], c.bg[1], c.bg[2]);  // background beside it
        ++slot;
    }
}

TEST_F(GlBackendTest, MaskedPictureFromPngShowsBackgroundWhereBlack) {
    // A PNG of our own on disk: left half exact black, right half (0, 0, 1); RGB.
    std::vector<uint8_t> px = filled(64, 32, 0, 0, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) px[(y * 64 + x) * 4 + 2] = 1;
    std::string path = test_path("mask_test.png");
    ASSERT_TRUE(write_png_file(path, 64, 32, px, false));
    set_auto_center_handles(true);
    ImageHandle img = keep(load_image(path));
    std::filesystem::remove(path);
    ASSERT_TRUE(img);
    EXPECT_FLOAT_EQ(img->handle_x, 32);
    solid_rect(0, 0, 800, 600, 0, 200, 0);
    set_blend(Blend::masked);
    draw_image(img, 400, 300);
    Screenshot shot = take_screenshot();
    expect_near_rgb(shot, 380, 300, 0, 200, 0, 0);  // black was masked: background shows
    expect_near_rgb(shot, 420, 300, 0, 0, 1, 0);    // (0, 0, 1) is opaque
}

TEST_F(GlBackendTest, RotationIsClockwiseAndScaleIsAboutTheHandle) {
    // 40 x 10: left half red, right half green, handle at the centre.
    std::vector<uint8_t> px = filled(40, 10, 255, 0, 0);
    for (int y = 0; y < 10; ++y)
        for (int x = 20; x < 40; ++x) {
            px[(y * 40 + x) * 4] = 0;
            px[(y * 40 + x) * 4 + 1] = 255;
        }
    set_auto_center_handles(true);
    ImageHandle img = keep(make_image(40, 10, px, false, IMAGE_DEFAULT_FLAGS, "bar"));
    clear_frame();
    set_blend(Blend::alpha);
    set_rotation(90);
    draw_image(img, 200, 200);
    set_rotation(0);
    set_scale(2, 3);
    draw_image(img, 500, 200);
    Screenshot shot = take_screenshot();
    // Turned a quarter clockwise, the right (green) half points down.
    expect_near_rgb(shot, 200, 212, 0, 255, 0);
    expect_near_rgb(shot, 200, 188, 255, 0, 0);
    expect_near_rgb(shot, 212, 200, 0, 0, 0);
    // Scaled 2 x 3 about the centre: 80 x 30 centred on (500, 200).
    expect_near_rgb(shot, 462, 186, 255, 0, 0);
    expect_near_rgb(shot, 538, 214, 0, 255, 0);
    expect_near_rgb(shot, 500, 218, 0, 0, 0);
    expect_near_rgb(shot, 456, 200, 0, 0, 0);
}

TEST_F(GlBackendTest, ColourTintsAndTheTargetPersistsAcrossFrames) {
    ImageHandle white = keep(plain_image(20, 20, 255, 255, 255));
    clear_frame();
    set_color(255, 128, 0);
    set_blend(Blend::solid);
    draw_image(white, 10, 10);
    present_frame();
    // No clear this frame: the last frame is still there and is drawn over.
    set_color(0, 0, 255);
    draw_image(white, 50, 10);
    present_frame();
    Screenshot shot = take_screenshot();
    expect_near_rgb(shot, 20, 20, 255, 128, 0);
    expect_near_rgb(shot, 60, 20, 0, 0, 255);
}

TEST_F(GlBackendTest, ImagesStayDrawableAfterReopeningTheDisplay) {
    ImageHandle img = keep(plain_image(30, 30, 10, 220, 30));
    clear_frame();
    draw_image(img, 0, 0);
    int first_generation = img->texture_generation;
    ASSERT_TRUE(open_display(800, 600, 0, 60, 0));
    set_blend(Blend::solid);
    draw_image(img, 100, 100);
    EXPECT_NE(img->texture_generation, first_generation);
    Screenshot shot = take_screenshot();
    expect_near_rgb(shot, 115, 115, 10, 220, 30);
    expect_near_rgb(shot, 15, 15, 0, 0, 0);  // the reopened target starts black
}

TEST_F(GlBackendTest, EmptyHandleAndDebugTextAndViewport) {
    clear_frame();
    draw_image(nullptr, 400, 300);  // draws nothing, must not fail
    set_blend(Blend::alpha);
    set_color(255, 255, 255);
    draw_debug_text("|", 100, 100);  // the bar is pixel column 3, rows 0..13
    set_viewport(300, 0, 100, 600);
    set_blend(Blend::solid);
    draw_rect(0, 0, 800, 600);
    Screenshot shot = take_screenshot();
    EXPECT_EQ(shot.rgb(400, 300), 0u);
    EXPECT_EQ(shot.rgb(103, 105), 0xffffffu);
    EXPECT_EQ(shot.rgb(102, 105), 0u);
    EXPECT_EQ(shot.rgb(103, 115), 0u);
    EXPECT_EQ(shot.rgb(350, 300), 0xffffffu);  // inside the viewport
    EXPECT_EQ(shot.rgb(290, 300), 0u);         // clipped
    if (const char* dir = std::getenv("GLINT_SCREENSHOT_DIR"))
        write_png_file(std::string(dir) + "/gl_backend.png", shot.width, shot.height, shot.rgba,
                       false);
}

TEST_F(GlBackendTest, FullScreenKeepsTheDrawingSpace) {
    ASSERT_TRUE(open_display(800, 600, 24, 60, 2)) << display_last_error();
    EXPECT_TRUE(display_is_fullscreen());
    ImageHandle img = keep(plain_image(800, 600, 40, 80, 120));
    set_blend(Blend::solid);
    draw_image(img, 0, 0);
    Screenshot shot = take_screenshot();
    EXPECT_EQ(shot.width, 800);
    EXPECT_EQ(shot.height, 600);
    expect_near_rgb(shot, 0, 0, 40, 80, 120, 0);
    expect_near_rgb(shot, 799, 599, 40, 80, 120, 0);
}

namespace {
void push_key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
}
// The mouse the tests' own events come from.
constexpr Uint32 PUSHED_MOUSE = 0x7e57;
void push_mouse(int type, int x, int y, int button = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = PUSHED_MOUSE;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = PUSHED_MOUSE;
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}
// While alive, mouse events of the real pointer are dropped: tests run side by side on one
// X server, and another test's window can move the pointer into this one at any time.
struct OnlyPushedMouse {
    static int keep(void*, SDL_Event* e) {
        if (e->type == SDL_MOUSEMOTION) return e->motion.which == PUSHED_MOUSE;
        if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP) return e->button.which == PUSHED_MOUSE;
        return 1;
    }
    OnlyPushedMouse() { SDL_SetEventFilter(keep, nullptr); }
    ~OnlyPushedMouse() { SDL_SetEventFilter(nullptr, nullptr); }
};
// Takes in what the X server has sent so far (the pointer entering the window, a warp),
// so the events a test pushes come last.
void drain_window_events() {
    for (int i = 0; i < 3; ++i) {
        SDL_Delay(30);
        present_frame();
    }
}
}  // namespace

TEST_F(GlBackendTest, WindowEventsReachThePolledInput) {
    drain_window_events();
    OnlyPushedMouse only_pushed;
    push_key(SDLK_w, true);
    push_key(SDLK_w, true, true);  // a key repeat is no new hit
    push_key(SDLK_RETURN, true);
    push_key(SDLK_RETURN, false);
    push_key(SDLK_BACKSPACE, true);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "a\xc3\xa9");
    SDL_PushEvent(&text);
    push_mouse(SDL_MOUSEMOTION, 123, 456);
    push_mouse(SDL_MOUSEBUTTONDOWN, 130, 460, SDL_BUTTON_LEFT);
    push_mouse(SDL_MOUSEBUTTONDOWN, 130, 460, SDL_BUTTON_RIGHT);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    present_frame();

    EXPECT_EQ(key_hits(KEY_W), 1);
    EXPECT_EQ(key_down(KEY_W), 1);
    EXPECT_EQ(key_hits(KEY_ENTER), 1);
    EXPECT_EQ(key_down(KEY_ENTER), 0);
    EXPECT_EQ(key_hits(KEY_BACKSPACE), 1);
    int typed[] = {KEY_ENTER, KEY_BACKSPACE, 'a', 0xe9, 0};
    for (int c : typed) EXPECT_EQ(next_typed_char(), c);
    EXPECT_EQ(mouse_x(), 130);
    EXPECT_EQ(mouse_y(), 460);
    EXPECT_EQ(mouse_hits(MOUSE_LEFT), 1);
    EXPECT_EQ(mouse_hits(MOUSE_RIGHT), 1);
    EXPECT_EQ(mouse_down(MOUSE_LEFT), 1);
    EXPECT_EQ(quit_requested(), 1);
    EXPECT_TRUE(display_is_open());  // the close button leaves the window open
}

TEST_F(GlBackendTest, FullScreenMapsTheMouseIntoTheDrawingSpace) {
    ASSERT_TRUE(open_display(800, 600, 24, 60, 2));
    EXPECT_EQ(mouse_x(), 400);  // the pointer starts at the centre
    EXPECT_EQ(mouse_y(), 300);
    drain_window_events();
    OnlyPushedMouse only_pushed;
    int w = 0, h = 0;
    SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &w, &h);
    Letterbox box = letterbox_for(w, h, 800, 600);
    push_mouse(SDL_MOUSEMOTION, box.x + box.w - 1, box.y);
    present_frame();
    EXPECT_EQ(mouse_x(), 799);
    EXPECT_EQ(mouse_y(), 0);
    push_mouse(SDL_MOUSEMOTION, 0, h - 1);  // in the bar below: clamped to the space
    present_frame();
    EXPECT_EQ(mouse_x(), 0);
    EXPECT_EQ(mouse_y(), 599);
}

// A strip cell drawn scaled and filtered reads only its own pixels at its borders, as a
// picture of that cell alone would: whether its neighbours in the sheet touch it with other
// colours, or the cells have clear borders and share the sheet's texture as they lie.
TEST_F(GlBackendTest, StripCellsFilterAtTheirBordersAsPicturesOfTheirOwn) {
    const int cw = 8, ch = 8;
    struct Case {
        const char* name;
        bool clear_border;
    } cases[] = {{"touching", false}, {"clear borders", true}};
    set_auto_center_handles(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two cells side by side: red, then blue; with clear borders each has a transparent rim.
        std::vector<uint8_t> sheet(static_cast<size_t>(cw) * 2 * ch * 4);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw * 2; ++x) {
                const int cx = x % cw;
                const bool rim = c.clear_border && (cx == 0 || cx == cw - 1 || y == 0 || y == ch - 1);
                uint8_t* p = &sheet[(static_cast<size_t>(y) * cw * 2 + x) * 4];
                p[0] = x < cw ? 255 : 0;
                p[2] = x < cw ? 0 : 255;
                p[1] = 0;
                p[3] = rim ? 0 : 255;
                if (rim) p[0] = p[2] = 0;
            }
        const std::string path = test_path("strip_test.png");
        ASSERT_TRUE(write_png_file(path, cw * 2, ch, sheet, true));
        ImageHandle strip = keep(load_strip(path, cw, ch, 0, 2, IMAGE_FILTERED));
        std::filesystem::remove(path);
        ASSERT_TRUE(strip);
        std::vector<uint8_t> alone(static_cast<size_t>(cw) * ch * 4);
        for (int y = 0; y < ch; ++y)
            std::copy_n(&sheet[static_cast<size_t>(y) * cw * 2 * 4], cw * 4, &alone[static_cast<size_t>(y) * cw * 4]);
        ImageHandle single = keep(make_image(cw, ch, alone, true, IMAGE_FILTERED, "cell alone"));

        solid_rect(0, 0, 800, 600, 0, 0, 0);
        set_blend(Blend::alpha);
        set_scale(10, 10);
        draw_image(strip, 200.5f, 300.5f, 0);
        draw_image(single, 500.5f, 300.5f);
        set_scale(1, 1);
        Screenshot shot = take_screenshot();
        for (int dy = -45; dy <= 45; dy += 5)
            for (int dx = -45; dx <= 45; ++dx) {
                ASSERT_EQ(shot.rgb(200 + dx, 300 + dy), shot.rgb(500 + dx, 300 + dy)) << dx << "," << dy;
                ASSERT_EQ(shot.blue(200 + dx, 300 + dy), 0) << "the blue neighbour bled in at " << dx << "," << dy;
            }
    }
}

// Pictures that are white or grey throughout keep fewer channels in their textures; drawn
// tinted, turned, scaled and blended they show what a full-colour texture of the same
// pixels shows. The twin is cell 0 of a strip whose other cell has colour.
TEST_F(GlBackendTest, PicturesOfFewChannelsDrawAsTheirFullColourTwins) {
    const int n = 8;
    struct Case {
        const char* name;
        bool white, opaque;
    } cases[] = {{"white with alpha", true, false}, {"grey with alpha", false, false}, {"grey, opaque", false, true}};
    set_auto_center_handles(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> picture(static_cast<size_t>(n) * n * 4), sheet(static_cast<size_t>(n) * 2 * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                uint8_t* p = &picture[(static_cast<size_t>(y) * n + x) * 4];
                p[0] = p[1] = p[2] = c.white ? 255 : static_cast<uint8_t>(30 * x + 7 * y);
                p[3] = c.opaque ? 255 : static_cast<uint8_t>(255 - 20 * y - 9 * x);
                std::copy_n(p, 4, &sheet[(static_cast<size_t>(y) * n * 2 + x) * 4]);
                uint8_t* q = &sheet[(static_cast<size_t>(y) * n * 2 + n + x) * 4];
                q[0] = 200, q[1] = 40, q[2] = 90, q[3] = 255;
            }
        ImageHandle few = keep(make_image(n, n, picture, true, IMAGE_FILTERED, "few channels"));
        const std::string path = test_path("twin_test.png");
        ASSERT_TRUE(write_png_file(path, n * 2, n, sheet, true));
        ImageHandle full = keep(load_strip(path, n, n, 0, 2, IMAGE_FILTERED));
        std::filesystem::remove(path);
        ASSERT_TRUE(few && full);

        solid_rect(0, 0, 800, 600, 40, 90, 160);
        set_color(250, 180, 60);
        set_alpha(0.8f);
        set_blend(Blend::alpha);
        set_rotation(30);
        set_scale(9, 7);
        draw_image(few, 200.3f, 300.6f);
        draw_image(full, 500.3f, 300.6f, 0);
        set_blend(Blend::additive);
        draw_image(few, 200.3f, 450.6f);
        draw_image(full, 500.3f, 450.6f, 0);
        set_rotation(0);
        set_scale(1, 1);
        set_alpha(1);
        set_color(255, 255, 255);
        Screenshot shot = take_screenshot();
        for (int dy = -70; dy <= 220; dy += 3)
            for (int dx = -70; dx <= 70; ++dx)
                ASSERT_EQ(shot.rgb(200 + dx, 300 + dy), shot.rgb(500 + dx, 300 + dy)) << dx << "," << dy;
    }
}

// A process whose display open was refused (no display to show on) ends cleanly: the
// backend, destroyed at exit, finds what it keeps of the refusal still there.
TEST(GlBackendOpen, AProcessWhoseVideoWasRefusedEndsCleanly) {
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            install_display_backend(make_gl_backend());
            const bool opened = open_display(800, 600, 0, 60, 0);
            std::exit(!opened && display_last_error().find("no X display (DISPLAY is not set)") != std::string::npos ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

// Once open, the window is shown, the context is current on the game's thread and the
// first frame starts from black.
TEST(GlBackendOpen, TheWindowShowsWithTheContextOnThisThreadAndABlackTarget) {
    for (bool fullscreen : {false, true}) {
        SCOPED_TRACE(fullscreen ? "full screen" : "window");
        ASSERT_TRUE(start_gl_display(fullscreen)) << display_last_error();
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_NE(SDL_GL_GetCurrentContext(), nullptr);
        const Uint32 flags = SDL_GetWindowFlags(window);
        EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
        EXPECT_FALSE(flags & SDL_WINDOW_HIDDEN);
        Screenshot s = take_screenshot();
        ASSERT_EQ(s.width, 800);
        ASSERT_EQ(s.height, 600);
        int lit = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) lit += s.rgb(x, y) != 0;
        EXPECT_EQ(lit, 0);
        // Drawing works on this thread at once.
        solid_rect(10, 20, 30, 40, 200, 100, 50);
        present_frame();
        expect_near_rgb(take_screenshot(), 25, 40, 200, 100, 50);
        close_display();
    }
}

// In a window the size of the drawing space, the frame the window gets is the off-screen
// target pixel for pixel: every colour of a noisy picture blended over a gradient, turned
// and scaled, arrives unchanged and in place (no flip, no shift, no filtering).
TEST_F(GlBackendTest, AWindowOfTheDrawingSpaceGetsTheTargetPixelForPixel) {
    int drawable_w = 0, drawable_h = 0;
    SDL_GL_GetDrawableSize(SDL_GL_GetCurrentWindow(), &drawable_w, &drawable_h);
    ASSERT_EQ(drawable_w, 800);
    ASSERT_EQ(drawable_h, 600);
    std::vector<uint8_t> noise(256 * 256 * 4);
    uint32_t seed = 12345;
    for (uint8_t& v : noise) {
        seed = seed * 1664525u + 1013904223u;
        v = static_cast<uint8_t>(seed >> 24);
    }
    ImageHandle img = keep(make_image(256, 256, noise, true, IMAGE_FILTERED, "noise"));
    for (int y = 0; y < 600; y += 4) solid_rect(0, y, 800, 4, y * 255 / 600, 255 - y * 255 / 600, 90);
    set_blend(Blend::alpha);
    set_rotation(15);
    set_scale(2.3f, 1.7f);
    draw_image(img, 350.3f, 260.8f);
    set_rotation(0);
    set_scale(1, 1);
    draw_image(img, 530, 330);
    const Screenshot target = take_screenshot();
    DisplayBackend* backend = display_backend();
    backend->finish_frame();  // the frame is in the window's back buffer, not yet shown
    std::vector<uint8_t> window(800 * 600 * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 800, 600, GL_RGBA, GL_UNSIGNED_BYTE, window.data());
    backend->show_frame(false);
    int lit = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const uint8_t* p = &window[((599 - y) * 800 + x) * 4];  // bottom row first
            const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            ASSERT_EQ(rgb, target.rgb(x, y)) << x << "," << y;
            lit += rgb != 0;
        }
    EXPECT_GT(lit, 400000);
}

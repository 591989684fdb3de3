/*
 * Puts the real OpenGL backend behind the tests and turns its frames into pixels and PNG files.
 * start_gl_display must run first, since take_screenshot reads back the frame of the display it
 * opened. A Screenshot owns its copy of the pixels, which save_screenshot hands to write_png_file.
 */
#include "support/gl_screen.h"

#include <png.h>

#include <cstdio>
#include <filesystem>

#include "platform/video/backend.h"
#include "platform/system/clock.h"
#include "platform/video/display.h"
#include "platform/files/store.h"
#include "support/test_folder.h"

bool start_gl_display(bool fullscreen) {
    register_embedded_assets();
    clock_use_virtual(0);
    install_display_backend(make_gl_backend());
    return open_display(800, 600, fullscreen ? 24 : 0, 60, fullscreen ? 2 : 0);
}

uint32_t Screenshot::rgb(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    // Four bytes to a pixel, rows without padding: in an 800 wide picture (2, 1) starts at byte (1
    // * 800 + 2) * 4 = 3208.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

Screenshot take_screenshot() {
    Screenshot s;
    read_frame_pixels(s.rgba, s.width, s.height);
    return s;
}

bool write_png_file(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, bool with_alpha) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports later errors by jumping back to this setjmp, so one branch cleans up for both
    // a failed set-up and a failed write.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows keep four bytes a pixel even for RGB; the filler setting makes libpng skip the
    // fourth.
    if (!with_alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(&rgba[static_cast<size_t>(y) * width * 4]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so its result counts too.
    return std::fclose(f) == 0;
}

bool save_screenshot(const Screenshot& s, const std::string& name) {
    const std::string path = kept_screenshots_folder() + "/" + name;
    const bool written = write_png_file(path, s.width, s.height, s.rgba, false);
    std::printf("screenshot: %s\n", path.c_str());
    return written;
}

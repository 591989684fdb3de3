// Screenshot tests: the real OpenGL backend on the X display (the tests run under
// xvfb-run), the virtual clock, and the drawing space read back as pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Installs the OpenGL backend, switches to the virtual clock, registers the embedded
// files and opens the 800 x 600 display (a window, or full screen). False when no display
// could be opened.
bool start_gl_display(bool fullscreen = false);

struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    // The pixel's red, green and blue as 0xRRGGBB (0 outside the picture).
    uint32_t rgb(int x, int y) const;
    int red(int x, int y) const { return (rgb(x, y) >> 16) & 255; }
    int green(int x, int y) const { return (rgb(x, y) >> 8) & 255; }
    int blue(int x, int y) const { return rgb(x, y) & 255; }
};

// The drawing space as it stands now (empty when the backend keeps no pixels).
Screenshot take_screenshot();

// Writes RGBA pixels as a PNG file: colour type RGBA, or RGB when with_alpha is false
// (the alpha bytes are dropped). For test pictures and for looking at screenshots.
bool write_png_file(const std::string& path, int width, int height,
                    const std::vector<uint8_t>& rgba, bool with_alpha);

// Writes the screenshot as an RGB PNG named name in the build's test-screenshots/, for
// looking at, and prints its path. False when it could not be written.
bool save_screenshot(const Screenshot& s, const std::string& name);

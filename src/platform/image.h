// Images and animation strips, decoded from PNG into pixels that live as long as the
// image. Textures are the drawing backend's business: made at first draw and again after
// a display reopen, so a handle loaded at start-up stays valid across mode switches.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Load flags. IMAGE_DEFAULT selects the layer's default set, masked + filtered.
constexpr int IMAGE_MASKED = 1;    // no alpha channel: exact black becomes transparent
constexpr int IMAGE_FILTERED = 2;  // linear filtering when scaled, rotated or off-grid
constexpr int IMAGE_MIPMAPPED = 4; // accepted, not used by the game
constexpr int IMAGE_DEFAULT = -1;
constexpr int IMAGE_DEFAULT_FLAGS = IMAGE_MASKED | IMAGE_FILTERED;

struct BackendTexture;  // owned by the drawing backend

struct Image {
    std::string path;              // where it was loaded from (tests name images by it)
    int width = 0;                 // one cell's width in pixels
    int height = 0;                // one cell's height in pixels
    int cells = 1;                 // 1 for a single image
    bool has_alpha = false;        // the file had an alpha channel
    int flags = 0;                 // resolved load flags
    float handle_x = 0, handle_y = 0;   // the point placed at the drawing position
    std::vector<std::vector<uint8_t>> pixels;  // per cell, RGBA rows top to bottom
    std::vector<std::shared_ptr<BackendTexture>> textures;  // per cell, made lazily
    int texture_generation = -1;   // display generation the textures belong to
};

// Null is the empty handle: drawing it draws nothing.
using ImageHandle = Image*;

// Loads a whole PNG picture. Null when the file cannot be opened or decoded.
ImageHandle load_image(const std::string& path, int flags = IMAGE_DEFAULT);
// Loads count cells of cell_w x cell_h from a PNG sheet, cut left to right then top to
// bottom, strip cell i being sheet cell first + i. Null when the sheet holds fewer than
// first + count cells.
ImageHandle load_strip(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags = IMAGE_DEFAULT);
// Makes an image from RGBA pixels already in memory (tests and generated pictures).
ImageHandle make_image(int width, int height, const std::vector<uint8_t>& rgba, bool has_alpha,
                       int flags = IMAGE_DEFAULT, const std::string& name = "");
// Frees an image loaded by this layer. The handle must not be used afterwards.
void release_image(ImageHandle img);

// While on, every image loaded gets its handle at the centre of its cell; off at start.
void set_auto_center_handles(bool on);
bool auto_center_handles();

int image_width(ImageHandle img);
int image_height(ImageHandle img);
int image_cells(ImageHandle img);

// Decodes PNG bytes into RGBA (8 bits a channel): grey, grey+alpha, RGB, RGBA, palettes
// and low or 16-bit depths are all converted. False when the bytes are not a PNG.
bool decode_png(const unsigned char* data, size_t size, int& width, int& height,
                std::vector<uint8_t>& rgba, bool& has_alpha);

// The masking rule for images without an alpha channel: every exactly black pixel becomes
// transparent and takes the truncated mean colour of its non-black neighbours (up to
// eight, inside the image; black when none); every other pixel becomes opaque.
void apply_mask(std::vector<uint8_t>& rgba, int width, int height);

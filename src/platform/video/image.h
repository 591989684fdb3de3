// Images and animation strips, decoded from PNG into one picture per image, its cells
// being rectangles of it. Textures are the drawing backend's business: one per picture,
// made when the picture is loaded with a display open (or else at its first draw) and
// again after a display reopen, so a handle loaded at start-up stays valid across mode
// switches. A backend that keeps the picture in a texture may let the pixels here go
// (pixels_released); it gets them back by decoding the picture's file again.
//
// Decoding may run on the loading layer's workers ahead of the load (prefetch_picture);
// the load itself, the mask and the texture always happen on the caller's thread.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/loading/own_pages.h"

// Load flags. IMAGE_DEFAULT selects the layer's default set, masked + filtered.
constexpr int IMAGE_MASKED = 1;    // no alpha channel: exact black becomes transparent
constexpr int IMAGE_FILTERED = 2;  // linear filtering when scaled, rotated or off-grid
constexpr int IMAGE_MIPMAPPED = 4; // accepted, not used by the game
constexpr int IMAGE_DEFAULT = -1;
constexpr int IMAGE_DEFAULT_FLAGS = IMAGE_MASKED | IMAGE_FILTERED;
constexpr int MAX_PICTURE_SIDE = 4096;  // pictures wider or taller are refused

struct BackendTexture;  // owned by the drawing backend

struct Image {
    std::string path;              // where it was loaded from (tests name images by it)
    int width = 0;                 // one cell's width in pixels
    int height = 0;                // one cell's height in pixels
    int cells = 1;                 // 1 for a single image
    bool has_alpha = false;        // the file had an alpha channel
    int flags = 0;                 // resolved load flags
    float handle_x = 0, handle_y = 0;   // the point placed at the drawing position
    int sheet_w = 0, sheet_h = 0;  // the whole decoded picture
    PixelBytes pixels;             // its RGBA rows top to bottom (empty once released)
    struct Spot {
        int x = 0, y = 0;          // a cell's top-left corner in the picture
    };
    std::vector<Spot> cell_spots;  // per cell
    bool pixels_released = false;  // the backend holds the picture; pixels is empty
    std::shared_ptr<BackendTexture> texture;  // the whole picture's texture
    int texture_generation = -1;   // display generation the texture belongs to
    // How the picture came to be, so that a released one can be decoded again.
    bool from_file = false;        // decoded from path (else made from memory)
    int first_cell = 0;            // strips: the sheet cell of cell 0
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

// Starts decoding path on the loading layer's workers; the next load of path takes the
// result instead of decoding the file itself (or, when no worker has started on it yet,
// decodes it at once on its own thread). Harmless for a path never loaded.
void prefetch_picture(const std::string& path);
// Forgets decoded pictures that no load took (the end of the start-up).
void drop_unclaimed_pictures();
// Called by the drawing backend on the caller's thread. release_image_pixels: the backend
// now keeps the picture in a texture, so its pixels go when they can be decoded again from
// an embedded file (else they stay). restore_image_pixels: a released picture gets its
// pixels back, decoded again; false when that failed.
void release_image_pixels(Image& img);
bool restore_image_pixels(Image& img);
// restore_image_pixels for many at once, decoded side by side on the workers.
void restore_images_pixels(const std::vector<Image*>& images);
// True when img was decoded from an embedded file, whose bytes never change.
bool from_embedded_file(const Image& img);
// Every image alive now, in load order (the backend remakes their textures after a
// display reopen).
const std::vector<Image*>& live_images();

// One cell's RGBA rows, copied out (empty for a bad cell or released pixels).
std::vector<uint8_t> image_cell_pixels(ImageHandle img, int cell);

int image_width(ImageHandle img);
int image_height(ImageHandle img);
int image_cells(ImageHandle img);

// Decodes PNG bytes into RGBA (8 bits a channel): grey, grey+alpha, RGB, RGBA, palettes
// and low or 16-bit depths are all converted. False when the bytes are not a PNG, when a
// side is 0 or above MAX_PICTURE_SIDE, or when the file is too short to hold the rows its
// header claims (nothing is allocated for them then).
bool decode_png(const unsigned char* data, size_t size, int& width, int& height, PixelBytes& rgba,
                bool& has_alpha);

// The masking rule for images without an alpha channel: every exactly black pixel becomes
// transparent and takes the truncated mean colour of its non-black neighbours (up to
// eight, inside the image; black when none); every other pixel becomes opaque. Works in
// place, keeping two rows of the original aside.
void apply_mask(uint8_t* rgba, int width, int height);

/*
 * Turns PNG bytes or ready RGBA pixels into heap-allocated images whose pixels are cut into cells.
 * The two loads read a whole stream, decode it to 8-bit RGBA and hand it to build_image;
 * make_image checks its buffer and joins them there. build_image masks the sheet, sets the handle
 * and copies out each cell. A failed load returns null before any image is allocated. The
 * automatic centring switch is read as an image is built, so changing it leaves earlier images as
 * they were.
 */
#include "platform/image.h"

#include <png.h>

#include <cstring>

#include "platform/load_stats.h"
#include "platform/stream.h"

namespace {
bool g_auto_center = false;  // automatic centre handles, off at start

struct PngReadSource {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void png_read_from_memory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngReadSource*>(png_get_io_ptr(png));
    // Asking for more than remains ends the decode, since png_error does not return, so the copy
    // below stays inside the buffer.
    if (src->pos + n > src->size) png_error(png, "truncated PNG");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng requires an error handler that does not return; this one jumps back to the setjmp in
// decode_png and prints nothing.
void png_error_quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_quiet(png_structp, png_const_charp) {}

bool read_whole_stream(const std::string& path, std::vector<unsigned char>& bytes) {
    std::unique_ptr<Stream> s = open_stream(path, StreamMode::read);
    if (!s) return false;
    bytes.clear();
    unsigned char buf[65536];
    int n;
    while ((n = s->read(buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    // An empty file fails here, the same as one that cannot be opened.
    return !bytes.empty();
}

int resolve_flags(int flags) { return flags < 0 ? IMAGE_DEFAULT_FLAGS : flags; }

// The callers make sure that cells first to first + count - 1 lie inside the sheet, which also
// keeps across above zero. The mask may change rgba in place.
ImageHandle build_image(const std::string& path, int sheet_w, int sheet_h,
                        std::vector<uint8_t>& rgba, bool has_alpha, int flags, int cell_w,
                        int cell_h, int first, int count) {
    flags = resolve_flags(flags);
    // The whole sheet is masked before it is cut, so a black pixel at a cell's edge can take its
    // hidden colour from the next cell.
    if ((flags & IMAGE_MASKED) && !has_alpha) apply_mask(rgba, sheet_w, sheet_h);
    auto* img = new Image;
    img->path = path;
    img->width = cell_w;
    img->height = cell_h;
    img->cells = count;
    img->has_alpha = has_alpha;
    img->flags = flags;
    if (g_auto_center) {
        img->handle_x = cell_w / 2.0f;
        img->handle_y = cell_h / 2.0f;
    }
    int across = sheet_w / cell_w;
    img->pixels.resize(count);
    for (int i = 0; i < count; ++i) {
        int n = first + i;
        // With a sheet 4 cells across and 32 x 32 cells, n = 5 is column 1, row 1, so the cell
        // starts at pixel (32, 32).
        int ox = (n % across) * cell_w, oy = (n / across) * cell_h;
        std::vector<uint8_t>& cell = img->pixels[i];
        cell.resize(static_cast<size_t>(cell_w) * cell_h * 4);
        for (int y = 0; y < cell_h; ++y)
            std::memcpy(&cell[static_cast<size_t>(y) * cell_w * 4],
                        &rgba[(static_cast<size_t>(oy + y) * sheet_w + ox) * 4],
                        static_cast<size_t>(cell_w) * 4);
    }
    img->textures.resize(count);
    return img;
}
}  // namespace

bool decode_png(const unsigned char* data, size_t size, int& width, int& height,
                std::vector<uint8_t>& rgba, bool& has_alpha) {
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_quiet,
                                             png_warning_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Both src and rows are built before setjmp, so an error jump lands where they still exist and
    // the return destroys them normally.
    PngReadSource src{data, size, 0};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, png_read_from_memory);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    int color = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    // Caps the buffer at 16384 x 16384 x 4 bytes, which is 1 GiB; a size out of range leaves
    // through the setjmp branch above.
    if (w == 0 || h == 0 || w > 16384 || h > 16384) png_error(png, "size");
    // Transparency given by a tRNS chunk counts as alpha too, so such a picture is not masked
    // later.
    has_alpha = (color & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte where the file has none, so that each pixel fills the 4 bytes the
    // rows below allow for it.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the conversions chosen above to the row layout, so it must follow them and come
    // before the pixels are read.
    png_read_update_info(png, info);
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &rgba[static_cast<size_t>(y) * w * 4];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // The size is written only on success; after a failure rgba and has_alpha may already have
    // changed.
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void apply_mask(std::vector<uint8_t>& rgba, int width, int height) {
    auto black = [&](int x, int y) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return p[0] == 0 && p[1] == 0 && p[2] == 0;
    };
    // Neighbours are read from the untouched rgba while results go to out; otherwise a pixel
    // already filled in would count as non-black for the next one.
    std::vector<uint8_t> out = rgba;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* q = &out[(static_cast<size_t>(y) * width + x) * 4];
            if (!black(x, y)) {
                q[3] = 255;
                continue;
            }
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < width && ny < height &&
                        !black(nx, ny)) {
                        const uint8_t* p = &rgba[(static_cast<size_t>(ny) * width + nx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++n;
                    }
                }
            // Two non-black neighbours with reds 200 and 101 give 301 / 2 = 150. The colour
            // matters although alpha is 0, because linear filtering blends it into visible edges.
            for (int c = 0; c < 3; ++c) q[c] = n ? static_cast<uint8_t>(sum[c] / n) : 0;
            q[3] = 0;
        }
    }
    rgba.swap(out);
}

ImageHandle load_image(const std::string& path, int flags) {
    // The destructor adds the elapsed time on every return, failed loads included.
    struct Timed { int64_t t0 = load_stats_now_us(); ~Timed() { add_picture_wait_us(load_stats_now_us() - t0); } } timed;
    std::vector<unsigned char> bytes;
    if (!read_whole_stream(path, bytes)) return nullptr;
    int w, h;
    bool has_alpha;
    std::vector<uint8_t> rgba;
    if (!decode_png(bytes.data(), bytes.size(), w, h, rgba, has_alpha)) return nullptr;
    return build_image(path, w, h, rgba, has_alpha, flags, w, h, 0, 1);
}

ImageHandle load_strip(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags) {
    if (cell_w <= 0 || cell_h <= 0 || first < 0 || count <= 0) return nullptr;
    struct Timed { int64_t t0 = load_stats_now_us(); ~Timed() { add_picture_wait_us(load_stats_now_us() - t0); } } timed;
    std::vector<unsigned char> bytes;
    if (!read_whole_stream(path, bytes)) return nullptr;
    int w, h;
    bool has_alpha;
    std::vector<uint8_t> rgba;
    if (!decode_png(bytes.data(), bytes.size(), w, h, rgba, has_alpha)) return nullptr;
    // Partial cells at the right and bottom edges do not count. A 130 x 64 sheet of 32 x 32 cells
    // holds 4 x 2 = 8, so first 6 with count 2 passes and first 7 fails. The 64-bit sum cannot
    // overflow.
    int64_t available = static_cast<int64_t>(w / cell_w) * (h / cell_h);
    if (static_cast<int64_t>(first) + count > available) return nullptr;
    return build_image(path, w, h, rgba, has_alpha, flags, cell_w, cell_h, first, count);
}

ImageHandle make_image(int width, int height, const std::vector<uint8_t>& rgba, bool has_alpha,
                       int flags, const std::string& name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return nullptr;
    // build_image may mask its buffer in place, and the caller's pixels must stay unchanged.
    std::vector<uint8_t> copy = rgba;
    return build_image(name, width, height, copy, has_alpha, flags, width, height, 0, 1);
}

void release_image(ImageHandle img) { delete img; }

void set_auto_center_handles(bool on) { g_auto_center = on; }
bool auto_center_handles() { return g_auto_center; }

int image_width(ImageHandle img) { return img ? img->width : 0; }
int image_height(ImageHandle img) { return img ? img->height : 0; }
int image_cells(ImageHandle img) { return img ? img->cells : 0; }

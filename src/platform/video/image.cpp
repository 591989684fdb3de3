/*
 * Decodes PNG bytes into RGBA pictures and keeps the images built from them for the drawing
 * backend. A load takes its picture from the work queued ahead or decodes it on the spot;
 * build_image then applies the mask, lays out the cells, lists the image as alive and hands it to
 * the backend. Pixels that came from an embedded file may be dropped and decoded again later, with
 * the same mask applied so that they come out unchanged. The list of live images and the centring
 * switch have no lock, so loads and releases belong on one thread.
 */
#include "platform/video/image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/video/backend.h"
#include "platform/video/display.h"
#include "platform/loading/ahead_work.h"
#include "platform/loading/load_stats.h"
#include "platform/files/store.h"
#include "platform/files/stream.h"
#include "platform/system/memory_short.h"

namespace {
// Deflate's densest code spends two bits on a run of 258 bytes, so one byte holds four runs: 4 *
// 258 = 1032.
constexpr size_t DEFLATE_MAX_RATIO = 1032;  // bytes one compressed byte can at most become

bool g_auto_center = false;  // automatic centre handles, off at start

// A read position over bytes the caller owns. pos never passes size, so size - pos cannot wrap.
struct PngReadSource {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

void png_read_from_memory(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<PngReadSource*>(png_get_io_ptr(png));
    // Compares with the bytes left because pos + n could overflow. png_error does not return, so
    // the copy runs only when n bytes are there.
    if (n > src->size - src->pos) png_error(png, "truncated PNG");
    std::memcpy(out, src->data + src->pos, n);
    src->pos += n;
}

// libpng requires an error handler that does not return: this one drops the message and jumps to
// the setjmp in decode_png, which cleans up.
void png_error_quiet(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warning_quiet(png_structp, png_const_charp) {}

// Any negative value selects the default set, while 0 stays 0: no mask and no filtering.
int resolve_flags(int flags) { return flags < 0 ? IMAGE_DEFAULT_FLAGS : flags; }

// A picture decoded from a file's bytes.
struct Decoded {
    bool ok = false;
    int w = 0, h = 0;
    bool has_alpha = false;
    PixelBytes rgba;
};

Decoded decode_bytes(const unsigned char* data, size_t size) {
    Decoded d;
    d.ok = decode_png(data, size, d.w, d.h, d.rgba, d.has_alpha);
    // A decode that failed late has already sized the buffer for the whole picture; this lets it
    // go.
    if (!d.ok) d.rgba = PixelBytes();
    return d;
}

// An embedded file's picture, decoded straight from its bytes; then its pages may leave
// memory. Memory that cannot be had for it ends the program at once, on whichever thread.
Decoded decode_embedded(const EmbeddedFile& file, const std::string& path) {
    try {
        Decoded d = decode_bytes(file.data, static_cast<size_t>(file.length));
        release_embedded_pages(file);
        return d;
    } catch (const std::bad_alloc& e) {
        end_out_of_memory_decoding(path, e);
    }
}

// Decodes the picture at path: an embedded file from its bytes, anything else read whole first.
Decoded decode_path(const std::string& path) {
    EmbeddedFile file;
    if (embedded_file_of(path, file)) return decode_embedded(file, path);
    std::unique_ptr<Stream> s = open_stream(path, StreamMode::read);
    if (!s) return {};
    std::vector<unsigned char> bytes;
    unsigned char buf[65536];
    // A count of 0 or less ends the loop, so a read failing midway leaves a cut-off file for the
    // decoder to judge.
    int n;
    while ((n = s->read(buf, sizeof buf)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    if (bytes.empty()) return {};
    return decode_bytes(bytes.data(), bytes.size());
}

// ---- Decoding ahead on the workers ----

// The pictures decoding ahead. Never freed: a worker may still be finishing one while the
// program ends.
PendingDecodes<Decoded>& pending_pictures() {
    static auto* pending = new PendingDecodes<Decoded>();
    return *pending;
}

// The decoded picture of path: taken from the work done ahead, or decoded now.
Decoded take_or_decode(const std::string& path) {
    // decode_embedded handles its own lack of memory; this catch also covers files read through a
    // stream, whose bytes and pixels are allocated in decode_path.
    try {
        return pending_pictures().take(path, [&] { return decode_path(path); });
    } catch (const std::bad_alloc& e) {
        end_out_of_memory_decoding(path, e);
    }
}

// Built on first use and never freed, so an image can still be released while static objects are
// being destroyed.
std::vector<Image*>& images_alive() {
    static auto* images = new std::vector<Image*>();
    return *images;
}

// Keeps what the caller's cells need of a decoded picture and lets the backend make its
// texture.
ImageHandle build_image(const std::string& path, Decoded& d, int flags, int cell_w, int cell_h, int first,
                        int count, bool from_file) {
    // Must come before the flag test: IMAGE_DEFAULT is -1, whose bits are all set, and would count
    // as every flag.
    flags = resolve_flags(flags);
    if ((flags & IMAGE_MASKED) && !d.has_alpha) apply_mask(d.rgba.data(), d.w, d.h);
    auto* img = new Image;
    img->path = path;
    img->width = cell_w;
    img->height = cell_h;
    img->cells = count;
    img->has_alpha = d.has_alpha;
    img->flags = flags;
    img->from_file = from_file;
    img->first_cell = first;
    // Half a cell, not half the sheet, and kept as a fraction: a cell 33 wide gets 16.5.
    if (g_auto_center) {
        img->handle_x = cell_w / 2.0f;
        img->handle_y = cell_h / 2.0f;
    }
    img->sheet_w = d.w;
    img->sheet_h = d.h;
    img->pixels = std::move(d.rgba);
    // Whole cells in one row; a narrower rest at the right edge is not used. Callers ensure that
    // at least one cell fits, or the divisions below would be by zero.
    const int across = d.w / cell_w;
    img->cell_spots.resize(count);
    for (int i = 0; i < count; ++i) {
        // In a 128 x 64 sheet of 32 x 32 cells, across is 4; with first = 3, cell 2 is sheet cell
        // 5, at column 1 and row 1, so its corner is (32, 32).
        const int n = first + i;
        img->cell_spots[i] = {(n % across) * cell_w, (n / across) * cell_h};
    }
    images_alive().push_back(img);
    // Comes last because the backend is given the finished image, with its pixels and cell spots
    // in place.
    if (DisplayBackend* b = display_backend()) b->prepare_image(*img);
    return img;
}

// The timing of one load on the caller's thread.
struct TimedLoad {
    int64_t start = load_stats_now_us();
    // Runs on every return from a load, so the time spent on refused pictures counts too.
    ~TimedLoad() { load_stats().picture_wait_us += load_stats_now_us() - start; }
};
}  // namespace

// Every libpng error after the setjmp ends in its one cleanup branch. width and height are written
// only on success, but rgba and has_alpha may have changed when this returns false.
bool decode_png(const unsigned char* data, size_t size, int& width, int& height, PixelBytes& rgba,
                bool& has_alpha) {
    // The length is tested first because png_sig_cmp reads eight bytes. The read position stays at
    // 0, so png_read_info meets the signature again itself.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_quiet,
                                             png_warning_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    PngReadSource src{data, size, 0};
    // Declared ahead of setjmp, since a long jump must not skip the destructor of an object made
    // after it; below, only plain values are declared.
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, png_read_from_memory);
    png_set_user_limits(png, MAX_PICTURE_SIDE, MAX_PICTURE_SIDE);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // Colour type and depth as stored in the file; the choice of conversions below depends on
    // them.
    int color = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) png_error(png, "size");
    // The rows as stored, before expansion, cannot be more than the rest of the file can
    // inflate to: a header that claims more belongs to a file too short to hold them.
    const size_t stored_rows = static_cast<size_t>(png_get_rowbytes(png, info)) * h;
    // A 4096 x 4096 RGBA header claims 67108864 row bytes, which divided by 1032 gives 65027: with
    // fewer bytes than that left, the picture is refused before its buffer is allocated.
    if (stored_rows / DEFLATE_MAX_RATIO > size - src.pos) png_error(png, "too short");
    // A tRNS chunk counts as alpha although the colour type lacks the alpha bit, so such a picture
    // keeps its own transparency and is not masked.
    has_alpha = (color & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    // These conversions bring every kind to four bytes a pixel, which the row pointers below rely
    // on. A 2-bit grey picture, for example, becomes 8-bit grey, then RGB, then gets a filler
    // byte.
    if (color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (color == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_strip_16(png);
    if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    // Adds an opaque fourth byte to pixels without alpha; libpng leaves those that have it as they
    // are.
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the last conversion, as it fixes the row layout that png_read_image writes.
    png_read_update_info(png, info);
    rgba.resize(static_cast<size_t>(w) * h * 4);
    rows.resize(h);
    // The pointers lead into rgba, so it must not be resized until the rows are read.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = &rgba[static_cast<size_t>(y) * w * 4];
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its last row is refused as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void apply_mask(uint8_t* rgba, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const size_t row_bytes = static_cast<size_t>(width) * 4;
    // Originals of the row above and of this row; the row below is not changed yet.
    std::vector<uint8_t> above(row_bytes), here(row_bytes);
    auto black = [](const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; };
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rgba + static_cast<size_t>(y) * row_bytes;
        // The previous row's original becomes the row above, then this row is saved before any of
        // its pixels change. Without the copies, a black pixel already given a mean would count as
        // coloured for its neighbours, and colour would spread across black areas.
        std::swap(above, here);
        std::memcpy(here.data(), row, row_bytes);
        const uint8_t* lines[3] = {y > 0 ? above.data() : nullptr, here.data(),
                                   y + 1 < height ? row + row_bytes : nullptr};
        for (int x = 0; x < width; ++x) {
            uint8_t* q = row + static_cast<size_t>(x) * 4;
            if (!black(here.data() + static_cast<size_t>(x) * 4)) {
                q[3] = 255;
                continue;
            }
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                const uint8_t* line = lines[dy + 1];
                if (!line) continue;
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx;
                    if ((dx == 0 && dy == 0) || nx < 0 || nx >= width) continue;
                    const uint8_t* p = line + static_cast<size_t>(nx) * 4;
                    // Black neighbours are left out of both sum and count, so they do not darken
                    // the mean.
                    if (black(p)) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    ++n;
                }
            }
            // Neighbours (255, 0, 0) and (100, 50, 0) give (177, 25, 0).
            for (int c = 0; c < 3; ++c) q[c] = n ? static_cast<uint8_t>(sum[c] / n) : 0;
            q[3] = 0;
        }
    }
}

// Only the decoding runs ahead: the mask depends on the load flags, which are not known yet, and
// waits for build_image.
void prefetch_picture(const std::string& path) {
    pending_pictures().queue(path, decode_embedded, &load_stats().picture_worker_us);
}

void drop_unclaimed_pictures() { pending_pictures().drop_all(); }

ImageHandle load_image(const std::string& path, int flags) {
    TimedLoad timed;
    Decoded d = take_or_decode(path);
    if (!d.ok) return nullptr;
    return build_image(path, d, flags, d.w, d.h, 0, 1, true);
}

ImageHandle load_strip(const std::string& path, int cell_w, int cell_h, int first, int count,
                       int flags) {
    // Tested before any decoding; the cell sides are also divisors below.
    if (cell_w <= 0 || cell_h <= 0 || first < 0 || count <= 0) return nullptr;
    TimedLoad timed;
    Decoded d = take_or_decode(path);
    if (!d.ok) return nullptr;
    // A 100 x 64 sheet holds 3 * 2 = 6 cells of 32 x 32, so first 4 with count 2 fits and count 3
    // gives null. The sum is 64-bit because first + count could overflow an int.
    int64_t available = static_cast<int64_t>(d.w / cell_w) * (d.h / cell_h);
    if (static_cast<int64_t>(first) + count > available) return nullptr;
    return build_image(path, d, flags, cell_w, cell_h, first, count, true);
}

ImageHandle make_image(int width, int height, const std::vector<uint8_t>& rgba, bool has_alpha,
                       int flags, const std::string& name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return nullptr;
    Decoded d;
    d.ok = true;
    d.w = width;
    d.h = height;
    d.has_alpha = has_alpha;
    d.rgba.assign(rgba.begin(), rgba.end());
    // The last argument marks the image as made from memory: its name is no file to decode, so
    // release_image_pixels leaves its pixels alone.
    return build_image(name, d, flags, width, height, 0, 1, false);
}

void release_image(ImageHandle img) {
    if (!img) return;
    auto& alive = images_alive();
    // Taken off the list before it is freed, so live_images holds no dangling pointer; the others
    // keep their load order.
    alive.erase(std::remove(alive.begin(), alive.end(), img), alive.end());
    delete img;
}

bool from_embedded_file(const Image& img) {
    EmbeddedFile file;
    // from_file is needed as well as the path, since a picture made from memory could bear the
    // name of an embedded file.
    return img.from_file && embedded_file_of(img.path, file);
}

void release_image_pixels(Image& img) {
    if (img.pixels_released || !from_embedded_file(img)) return;
    img.pixels = PixelBytes();
    img.pixels_released = true;
}

namespace {
// Puts a fresh decode back into a released image. The size must match because the cell spots were
// worked out for the first decode; on a mismatch or failed decode the image stays released. The
// mask follows the same condition as in build_image.
bool take_back_pixels(Image& img, Decoded& d) {
    if (!d.ok || d.w != img.sheet_w || d.h != img.sheet_h) return false;
    if ((img.flags & IMAGE_MASKED) && !d.has_alpha) apply_mask(d.rgba.data(), d.w, d.h);
    img.pixels = std::move(d.rgba);
    img.pixels_released = false;
    return true;
}
}  // namespace

bool restore_image_pixels(Image& img) {
    if (!img.pixels_released) return true;
    // Decodes directly, without going through the pending pictures.
    Decoded d = decode_path(img.path);
    return take_back_pixels(img, d);
}

void restore_images_pixels(const std::vector<Image*>& images) {
    // Every picture decodes on the workers at once; each is waited for in turn.
    std::vector<std::pair<Image*, std::shared_ptr<AheadWork<Decoded>>>> jobs;
    for (Image* img : images) {
        EmbeddedFile file;
        if (!img->pixels_released || !embedded_file_of(img->path, file)) continue;
        const std::string& path = img->path;
        // The job holds its own copies of file and path, so it does not depend on this loop's
        // variables.
        jobs.emplace_back(img, AheadWork<Decoded>::queue([file, path] { return decode_embedded(file, path); }, nullptr, true));
    }
    for (auto& [img, work] : jobs) {
        Decoded d = work->take();
        // The mask is applied here, on the calling thread. A picture that failed to decode keeps
        // pixels_released set.
        take_back_pixels(*img, d);
    }
}

// The list itself, not a copy: loading or releasing an image while walking it invalidates the
// iterators.
const std::vector<Image*>& live_images() { return images_alive(); }

std::vector<uint8_t> image_cell_pixels(ImageHandle img, int cell) {
    if (!img || cell < 0 || cell >= img->cells || cell >= static_cast<int>(img->cell_spots.size()) ||
        img->pixels.size() != static_cast<size_t>(img->sheet_w) * img->sheet_h * 4)
        return {};
    const Image::Spot s = img->cell_spots[cell];
    if (s.x < 0 || s.y < 0 || s.x + img->width > img->sheet_w || s.y + img->height > img->sheet_h) return {};
    std::vector<uint8_t> out(static_cast<size_t>(img->width) * img->height * 4);
    // Copied row by row because a sheet row may be longer than a cell's. In a sheet 128 wide, the
    // cell at (32, 32) starts at byte (32 * 128 + 32) * 4 = 16512.
    for (int y = 0; y < img->height; ++y)
        std::memcpy(&out[static_cast<size_t>(y) * img->width * 4],
                    &img->pixels[(static_cast<size_t>(s.y + y) * img->sheet_w + s.x) * 4],
                    static_cast<size_t>(img->width) * 4);
    return out;
}

// Affects later loads only; images already built keep their handles.
void set_auto_center_handles(bool on) { g_auto_center = on; }
bool auto_center_handles() { return g_auto_center; }

int image_width(ImageHandle img) { return img ? img->width : 0; }
int image_height(ImageHandle img) { return img ? img->height : 0; }
int image_cells(ImageHandle img) { return img ? img->cells : 0; }

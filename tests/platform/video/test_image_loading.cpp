/*
 * Checks that PNG bytes decode to RGBA, that unsuitable files are refused, and that loading
 * applies black masking, strip cutting and centre handles. Test pictures are encoded in memory,
 * then either passed straight to decode_png or registered as embedded files and loaded through the
 * name register_png returns. Pixels are compared as four-byte vectors built by pixel and rgba_at.
 * The program also replaces the global operator new, so one test can measure the largest request
 * made while decoding; two atomics carry that measurement, and the counter must be reset before it
 * is armed.
 */
#include <gtest/gtest.h>
#include <zlib.h>

// The counting operator new below hands out malloc's memory, and its delete frees it.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "platform/video/image.h"
#include "platform/files/store.h"
#include "support/owned_image.h"
#include "support/png_maker.h"

namespace {

// Registers PNG bytes as an embedded file; the bytes must outlive the test.
std::string register_png(const std::string& name, const std::vector<uint8_t>& bytes) {
    // Only a pointer and a length are handed over, which is why several tests keep their encoded
    // pictures in static vectors.
    Register_Embedded_File(name, bytes.data(), static_cast<int>(bytes.size()));
    return "incbin::" + name;
}

std::vector<uint8_t> pixel(int r, int g, int b, int a = 255) {
    return {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
}

// Takes whatever can be indexed by byte, so decoder output, plain vectors and image_cell_pixels
// results share it. Rows are packed without padding: in a picture 3 wide, (1, 0) starts at byte 4.
// There is no bounds check.
template <typename Pixels>
std::vector<uint8_t> rgba_at(const Pixels& px, int width, int x, int y) {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// The largest single request to operator new while armed (this test program's own).
std::atomic<bool> g_counting{false};
// Holds the biggest single request, not a sum, so many small allocations do not raise it.
std::atomic<size_t> g_largest{0};

// bytes with its IHDR claiming w x h (the CRC made good again).
std::vector<uint8_t> claiming(std::vector<uint8_t> bytes, uint32_t w, uint32_t h) {
    // PNG stores its integers big-endian: i = 0 shifts by 24 and writes the top byte first.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
    };
    // The signature takes bytes 0 to 7 and the chunk length 8 to 11, so the type IHDR starts at
    // 12, the width at 16 and the height at 20. The CRC at 29 covers the type and the 13 data
    // bytes, 17 in all, so it has to be computed after both sizes are written. With a stale CRC a
    // decoder could refuse the file for that alone, and the size checks would go untested.
    put(16, w);
    put(20, h);
    put(29, static_cast<uint32_t>(crc32(0, &bytes[12], 17)));
    return bytes;
}

}  // namespace

// Replaces the allocator for the whole program, standard containers included; direct malloc calls
// are not seen. It must not allocate through new itself, or it would recurse.
void* operator new(size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load();
        // A failed exchange reloads seen, so the loop ends as soon as another thread has stored a
        // value at least as large.
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
    // malloc(0) may return null, which would look like exhaustion here, while operator new must
    // return a real pointer even for size zero.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is needed too, since compilers may call it when they know the object's size; both
// must free what malloc gave.
void operator delete(void* p, size_t) noexcept { std::free(p); }

TEST(PngDecoding, EveryColourTypeBecomesRgba) {
    // Each spec lists width, height, PNG colour type, bit depth, packed samples, palette and tRNS.
    // Samples under 8 bits are read from the high bits and grey is stretched to 0..255: 0xf1 at
    // depth 4 gives 15 and 1, times 17 makes 255 and 17. At 16 bits the high byte is kept, so
    // 0x1234 becomes 0x12. Palette samples are indices: 0x10 picks entry 1, then entry 0.
    struct Case {
        const char* name;
        PngSpec spec;
        // True also for a palette with tRNS, although its colour type has no alpha channel.
        bool has_alpha;
        std::vector<uint8_t> first, second;  // the first two pixels, decoded
    } cases[] = {
        {"grey 8", {2, 1, 0, 8, {100, 7}, {}, {}}, false, pixel(100, 100, 100), pixel(7, 7, 7)},
        {"grey 1", {2, 1, 0, 1, {0x80}, {}, {}}, false, pixel(255, 255, 255), pixel(0, 0, 0)},
        {"grey 4", {2, 1, 0, 4, {0xf1}, {}, {}}, false, pixel(255, 255, 255), pixel(17, 17, 17)},
        {"grey+alpha", {2, 1, 4, 8, {50, 128, 9, 0}, {}, {}}, true, pixel(50, 50, 50, 128),
         pixel(9, 9, 9, 0)},
        {"grey 16", {2, 1, 0, 16, {0x12, 0x34, 0xff, 0xff}, {}, {}}, false, pixel(0x12, 0x12, 0x12),
         pixel(255, 255, 255)},
        {"rgb 8", {2, 1, 2, 8, {1, 2, 3, 4, 5, 6}, {}, {}}, false, pixel(1, 2, 3), pixel(4, 5, 6)},
        {"rgb 16",
         {2, 1, 2, 16, {0xab, 0, 0xcd, 0, 0xef, 0, 1, 0, 2, 0, 3, 0}, {}, {}},
         false, pixel(0xab, 0xcd, 0xef), pixel(1, 2, 3)},
        {"rgba 8", {2, 1, 6, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}}, true, pixel(1, 2, 3, 4),
         pixel(5, 6, 7, 8)},
        {"palette 4", {2, 1, 3, 4, {0x10}, {10, 20, 30, 40, 50, 60}, {}}, false, pixel(40, 50, 60),
         pixel(10, 20, 30)},
        {"palette with tRNS", {2, 1, 3, 8, {0, 1}, {10, 20, 30, 40, 50, 60}, {0, 200}}, true,
         pixel(10, 20, 30, 0), pixel(40, 50, 60, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = encode_png(c.spec);
        ASSERT_FALSE(bytes.empty());
        int w = 0, h = 0;
        bool has_alpha = false;
        PixelBytes rgba;
        ASSERT_TRUE(decode_png(bytes.data(), bytes.size(), w, h, rgba, has_alpha));
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 1);
        EXPECT_EQ(has_alpha, c.has_alpha);
        EXPECT_EQ(rgba_at(rgba, w, 0, 0), c.first);
        EXPECT_EQ(rgba_at(rgba, w, 1, 0), c.second);
    }
}

TEST(PngDecoding, RefusesWhatIsNoPng) {
    // 4 x 4 RGB pixels need 48 bytes.
    std::vector<uint8_t> good = encode_png({4, 4, 2, 8, std::vector<uint8_t>(48, 9), {}, {}});
    std::vector<uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> junk(64, 'x');
    int w, h;
    bool a;
    PixelBytes out;
    EXPECT_FALSE(decode_png(cut.data(), cut.size(), w, h, out, a));
    EXPECT_FALSE(decode_png(junk.data(), junk.size(), w, h, out, a));
    // Seven bytes are one short of the PNG signature, so even a valid file's start must be refused
    // on length.
    EXPECT_FALSE(decode_png(good.data(), 7, w, h, out, a));
    EXPECT_EQ(load_image("incbin::nothing/registered.png"), nullptr);
}

// A picture wider or taller than 4096 is refused, and a header claiming more rows than the
// file can hold is refused before anything is allocated for them.
TEST(PngDecoding, OversizedOrShortFilesAreRefusedWithoutAllocatingTheirClaim) {
    const std::vector<uint8_t> tiny = encode_rgba_png(2, 2, std::vector<uint8_t>(16, 77), false);
    const std::vector<uint8_t> wide = encode_rgba_png(4097, 1, std::vector<uint8_t>(4097 * 4, 5), false);
    const std::vector<uint8_t> widest = encode_rgba_png(4096, 2, std::vector<uint8_t>(4096 * 8, 5), true);
    const std::vector<uint8_t> tall = encode_rgba_png(1, 4097, std::vector<uint8_t>(4097 * 4, 5), true);
    const std::vector<uint8_t> huge = claiming(tiny, 16384, 16384);
    // This claim is within the 4096 limit, so the size check alone does not stop it; the file must
    // be found too short for its rows before 64 MiB of pixels are requested.
    const std::vector<uint8_t> big = claiming(tiny, 4096, 4096);
    ASSERT_LT(huge.size(), 200u);
    struct Case {
        const char* name;
        const std::vector<uint8_t>* bytes;
        bool loads;
    };
    const Case cases[] = {
        {"16384 x 16384 claimed by a tiny file", &huge, false},
        {"4096 x 4096 claimed by a tiny file", &big, false},
        {"4097 wide", &wide, false},
        {"4097 tall", &tall, false},
        {"4096 wide", &widest, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        bool alpha = false;
        PixelBytes out;
        // Reset before arming, and disarmed straight after decoding, so that the checks' own
        // allocations are not counted.
        g_largest = 0;
        g_counting = true;
        const bool ok = decode_png(c.bytes->data(), c.bytes->size(), w, h, out, alpha);
        g_counting = false;
        EXPECT_EQ(ok, c.loads);
        if (ok) {
            EXPECT_EQ(w, 4096);
        }
        // At most the picture itself for one that loads; next to nothing for the others.
        EXPECT_LE(g_largest.load(), c.loads ? size_t(4096) * 2 * 4 : size_t(64) * 1024);
        // The same bytes then go through load_image, which must reach the same verdict as the
        // decoder.
        const std::string path = register_png(std::string("oversized/") + c.name, *c.bytes);
        ImageHandle img = load_image(path);
        EXPECT_EQ(img != nullptr, c.loads);
        // The handle is a plain one here, so it is released by hand, and this line is also reached
        // with null for the refused pictures.
        release_image(img);
    }
}

TEST(ImageMasking, ExactBlackBecomesTransparentOnlyWithoutAlpha) {
    // 3 x 1: exact black between red-ish and blue-ish; then (0, 0, 1).
    std::vector<uint8_t> rgb_px = {200, 10, 0, 255, 0, 0, 0, 255, 0, 0, 1, 255};
    static const std::vector<uint8_t> rgb = encode_rgba_png(3, 1, rgb_px, false);
    // The first pixel is opaque black, which masking would clear if it were applied to a file with
    // its own alpha.
    static const std::vector<uint8_t> rgba =
        encode_rgba_png(3, 1, {0, 0, 0, 255, 0, 0, 0, 90, 1, 2, 3, 4}, true);
    std::string rgb_path = register_png("mask/rgb.png", rgb);
    std::string rgba_path = register_png("mask/rgba.png", rgba);

    OwnedImage masked{load_image(rgb_path)};  // default flags: masked and filtered
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->flags, IMAGE_MASKED | IMAGE_FILTERED);
    EXPECT_FALSE(masked->has_alpha);
    // Black: transparent, coloured with the truncated mean of (200,10,0) and (0,0,1).
    EXPECT_EQ(rgba_at(image_cell_pixels(masked.get(), 0), 3, 1, 0), pixel(100, 5, 0, 0));
    EXPECT_EQ(rgba_at(image_cell_pixels(masked.get(), 0), 3, 0, 0), pixel(200, 10, 0, 255));
    EXPECT_EQ(rgba_at(image_cell_pixels(masked.get(), 0), 3, 2, 0), pixel(0, 0, 1, 255));  // (0,0,1) opaque

    // Without IMAGE_MASKED the same black pixel stays opaque.
    OwnedImage unmasked{load_image(rgb_path, IMAGE_FILTERED)};
    ASSERT_TRUE(unmasked);
    EXPECT_EQ(rgba_at(image_cell_pixels(unmasked.get(), 0), 3, 1, 0), pixel(0, 0, 0, 255));

    OwnedImage own_alpha{load_image(rgba_path)};  // RGBA is never masked
    ASSERT_TRUE(own_alpha);
    EXPECT_EQ(rgba_at(image_cell_pixels(own_alpha.get(), 0), 3, 0, 0), pixel(0, 0, 0, 255));
    EXPECT_EQ(rgba_at(image_cell_pixels(own_alpha.get(), 0), 3, 1, 0), pixel(0, 0, 0, 90));
    EXPECT_EQ(rgba_at(image_cell_pixels(own_alpha.get(), 0), 3, 2, 0), pixel(1, 2, 3, 4));
}

TEST(ImageMasking, ABlackPixelWithoutColouredNeighboursStaysBlack) {
    std::vector<uint8_t> px(4 * 4 * 4, 0);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    // (3 * 4 + 3) * 4 = 60, the last pixel of the 4 x 4 picture.
    size_t corner = (3 * 4 + 3) * 4;  // (3, 3) white
    px[corner] = px[corner + 1] = px[corner + 2] = 255;
    apply_mask(px.data(), 4, 4);
    // All its neighbours are black, so there is no colour to borrow, but it still turns
    // transparent.
    EXPECT_EQ(rgba_at(px, 4, 0, 0), pixel(0, 0, 0, 0));
    // (3, 3) touches it only diagonally, so corners count as neighbours. The borrowed colour
    // matters although alpha is 0, because filtering can mix it into visible edges.
    EXPECT_EQ(rgba_at(px, 4, 2, 2), pixel(255, 255, 255, 0));  // its only coloured neighbour
    EXPECT_EQ(rgba_at(px, 4, 3, 3), pixel(255, 255, 255, 255));
}

TEST(ImageStrips, CellsAreCutRowByRowAndShortSheetsAreRefused) {
    // 1920 x 64: 30 cells of 64 x 64, cell n coloured (n, 0, 0).
    std::vector<uint8_t> px(1920 * 64 * 4, 255);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 1920; ++x) {
            size_t i = (static_cast<size_t>(y) * 1920 + x) * 4;
            // Red carries the cell number, so a single byte identifies which cell was cut.
            px[i] = static_cast<uint8_t>(x / 64);
            px[i + 1] = px[i + 2] = 0;
        }
    static const std::vector<uint8_t> sheet = encode_rgba_png(1920, 64, px, true);
    std::string path = register_png("strip/row.png", sheet);
    // A load needs first + count to be at most 30: 29 + 1 fits, while 1 + 30 asks for a cell past
    // the end and the whole load is refused, not shortened.
    struct Case {
        int first, count;
        bool loads;
    } cases[] = {{0, 29, true}, {0, 30, true}, {0, 31, false}, {1, 29, true}, {1, 30, false},
                 {29, 1, true}, {30, 1, false}};
    for (const Case& c : cases) {
        OwnedImage strip{load_strip(path, 64, 64, c.first, c.count)};
        EXPECT_EQ(strip != nullptr, c.loads) << c.first << "+" << c.count;
        if (!strip) continue;
        EXPECT_EQ(strip->cells, c.count);
        EXPECT_EQ(strip->width, 64);
        for (int i = 0; i < c.count; ++i) EXPECT_EQ(image_cell_pixels(strip.get(), i)[0], c.first + i);
    }
    // A zero cell width and a negative first cell are refused as well.
    EXPECT_EQ(load_strip(path, 0, 64, 0, 1), nullptr);
    EXPECT_EQ(load_strip(path, 64, 64, -1, 2), nullptr);

    // 128 x 128 of 64 x 64 cells: the second row follows the first.
    std::vector<uint8_t> grid(128 * 128 * 4, 255);
    // Cells are numbered along the row, then down: x = 0, y = 64 gives 1 * 2 + 0 = 2.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) grid[(static_cast<size_t>(y) * 128 + x) * 4] =
            static_cast<uint8_t>((y / 64) * 2 + x / 64);
    static const std::vector<uint8_t> grid_png = encode_rgba_png(128, 128, grid, true);
    // Starting at cell 1 and taking three crosses from the first row into the second.
    OwnedImage cells{load_strip(register_png("strip/grid.png", grid_png), 64, 64, 1, 3)};
    ASSERT_TRUE(cells);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(image_cell_pixels(cells.get(), i)[0], i + 1);
}

TEST(ImageHandles, AutomaticCentreHandlesApplyToLoadsWhileOn) {
    static const std::vector<uint8_t> png = encode_rgba_png(30, 20, std::vector<uint8_t>(2400, 9), false);
    std::string path = register_png("handles/pic.png", png);
    // Loaded before the setting is switched on, and checked afterwards, so it also shows that
    // existing images keep their handle. The test expects the setting to be off when it starts.
    OwnedImage before{load_image(path)};
    set_auto_center_handles(true);
    OwnedImage after{load_image(path)};
    OwnedImage strip{load_strip(path, 10, 10, 0, 6)};
    ASSERT_TRUE(before && after && strip);
    EXPECT_EQ(before->handle_x, 0);
    EXPECT_EQ(before->handle_y, 0);
    EXPECT_EQ(after->handle_x, 15);
    EXPECT_EQ(after->handle_y, 10);
    // A strip is centred on its 10 x 10 cell, not on the 30 x 20 sheet.
    EXPECT_EQ(strip->handle_x, 5);
    EXPECT_EQ(strip->handle_y, 5);
}

/*
 * Encodes a PngSpec into PNG bytes with libpng, writing to a vector instead of a file.
 * encode_rgba_png repacks plain RGBA pixels into such a spec and goes through encode_png as well.
 * The header chunks, palette and transparency have to be set before png_write_info, and the rows
 * follow it.
 */
#include "support/png_maker.h"

#include <png.h>

namespace {
// libpng calls this for each piece of output; the io pointer is the vector given to
// png_set_write_fn.
void append_bytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void no_flush(png_structp) {}
}  // namespace

std::vector<uint8_t> encode_png(const PngSpec& spec) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Any libpng error from here on lands in this branch, so the caller gets an empty vector and
    // no partial file.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, append_bytes, no_flush);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bit_depth, spec.color_type,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Takes whole triples only: 7 palette bytes give two colours and the last byte is left out.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3)
        palette.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!spec.trns.empty()) {
        if (spec.color_type == PNG_COLOR_TYPE_PALETTE) {
            png_set_tRNS(png, info, const_cast<png_bytep>(spec.trns.data()),
                         static_cast<int>(spec.trns.size()), nullptr);
        } else {
            // One value serves as grey and red alike, and missing values are 0: {7} gives grey 7
            // or RGB (7, 0, 0).
            png_color_16 key{};
            key.gray = spec.trns[0];
            key.red = spec.trns[0];
            key.green = spec.trns.size() > 1 ? spec.trns[1] : 0;
            key.blue = spec.trns.size() > 2 ? spec.trns[2] : 0;
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    // The row length follows from the data: 12 bytes over 4 rows make 3 a row. A height of 0 has
    // already failed in png_set_IHDR.
    size_t stride = spec.rows.size() / static_cast<size_t>(spec.height);
    std::vector<png_bytep> rows(spec.height);
    for (int y = 0; y < spec.height; ++y)
        rows[y] = const_cast<png_bytep>(&spec.rows[y * stride]);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<uint8_t> encode_rgba_png(int width, int height, const std::vector<uint8_t>& rgba,
                                     bool with_alpha) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.color_type = with_alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        spec.rows.insert(spec.rows.end(), rgba.begin() + i, rgba.begin() + i + 3);
        if (with_alpha) spec.rows.push_back(rgba[i + 3]);
    }
    return encode_png(spec);
}

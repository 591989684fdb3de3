// Fuzzes the PNG reader and the masking rule behind every picture load: no crash, no
// undefined behaviour, no leak; a decoded picture has the pixels its size says.
#include <cstdint>
#include <cstdlib>

#include "platform/video/image.h"

namespace {
void check(bool ok) {
    if (!ok) std::abort();
}
constexpr int64_t MASK_PIXEL_LIMIT = 1 << 20;  // keeps a run fast on huge decoded pictures
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    int width = -1, height = -1;
    bool has_alpha = false;
    PixelBytes rgba;
    if (!decode_png(data, size, width, height, rgba, has_alpha)) return 0;
    check(width > 0 && height > 0);
    check(rgba.size() == static_cast<size_t>(width) * height * 4);
    if (!has_alpha && static_cast<int64_t>(width) * height <= MASK_PIXEL_LIMIT) {
        apply_mask(rgba.data(), width, height);
        check(rgba.size() == static_cast<size_t>(width) * height * 4);
        for (size_t i = 3; i < rgba.size(); i += 4) check(rgba[i] == 0 || rgba[i] == 255);
    }
    return 0;
}

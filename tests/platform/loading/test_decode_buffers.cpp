// Decode buffers: elements carried over as they grow past the size that gets pages of its
// own, memory handed back to the system as soon as a buffer decoded on one thread is freed
// on another (as a picture's pixels are, once its texture holds them), and the heap's
// keeping of freed blocks once the start-up is over.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/loading/own_pages.h"
#include "platform/system/address_sanitizer.h"
#include "startup/preload.h"

namespace {

long resident_anon_kb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    return -1;
}

}  // namespace

TEST(DecodeBuffers, KeepTheirBytesWhileGrowingPastOwnPages) {
    PixelBytes px;
    for (int i = 0; i < 300000; ++i) px.push_back(static_cast<uint8_t>(i * 7));
    PixelBytes copy = px;
    px.resize(40);  // shrinking keeps the start
    px.shrink_to_fit();
    ASSERT_EQ(copy.size(), 300000u);
    for (int i = 0; i < 300000; ++i) ASSERT_EQ(copy[i], static_cast<uint8_t>(i * 7)) << i;
    for (int i = 0; i < 40; ++i) ASSERT_EQ(px[i], static_cast<uint8_t>(i * 7)) << i;
}

TEST(DecodeBuffers, FreedOnAnotherThreadLeaveMemoryAtOnce) {
    if (resident_anon_kb() < 0) GTEST_SKIP() << "no /proc/self/status";
    // Freeing a large block raises malloc's threshold for giving blocks pages of their own,
    // as the start-up's decoding does; from then on malloc keeps freed blocks of this size.
    void* volatile big = std::malloc(8 << 20);
    std::free(big);
    constexpr int COUNT = 16;
    constexpr size_t SIZE = 2 << 20;
    std::vector<PixelBytes> decoded(COUNT);
    std::thread worker([&] {
        for (PixelBytes& px : decoded) {
            px.resize(SIZE);
            for (size_t i = 0; i < SIZE; i += 4096) px[i] = 1;
        }
    });
    worker.join();
    // Every other one is freed, so the freed blocks lie between blocks still in use.
    const long before = resident_anon_kb();
    for (int i = 0; i < COUNT; i += 2) decoded[i] = PixelBytes();
    const long after = resident_anon_kb();
    EXPECT_GE(before - after, static_cast<long>(COUNT / 2 * SIZE / 1024 * 3 / 4))
        << "resident before " << before << " kB, after " << after << " kB";
}

// After the start-up the heap keeps the blocks it frees, so a buffer that is made and freed
// every frame (the GL driver's, of a few MiB) is not mapped and faulted in anew each time.
TEST(DecodeBuffers, AfterTheStartUpFrameSizedBlocksAreReused) {
#if GLINT_ADDRESS_SANITIZER
    GTEST_SKIP() << "the address sanitizer's allocator keeps freed blocks by rules of its own";
#endif
    end_decoding_ahead();
    auto faults = [] {
        struct rusage u {};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_minflt;
    };
    constexpr size_t SIZE = 3 << 20;
    const long before = faults();
    for (int frame = 0; frame < 50; ++frame) {
        char* volatile block = static_cast<char*>(std::malloc(SIZE));
        ASSERT_NE(block, nullptr);
        std::memset(block, frame, SIZE);
        std::free(block);
    }
    const long pages = static_cast<long>(SIZE / 4096);
    EXPECT_LT(faults() - before, 3 * pages) << "each frame's block was faulted in anew";
}

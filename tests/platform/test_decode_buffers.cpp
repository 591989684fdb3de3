// Decode buffers: elements carried over as they grow past the size that gets pages of its
// own, and memory handed back to the system as soon as a buffer decoded on one thread is
// freed on another (as a picture's pixels are, once its texture holds them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/uninit.h"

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

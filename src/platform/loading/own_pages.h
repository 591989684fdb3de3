// An allocator for decode buffers: a large buffer gets pages of its own, which go back to
// the system the moment it is freed. Decoded pictures are freed on another thread than the
// worker that decoded them (once their textures hold them), and inside malloc's per-thread
// heaps their memory would stay resident until the heap is trimmed.
#pragma once
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "platform/system/memory_short.h"

// Bytes held now in buffers with pages of their own (for the memory benchmark).
inline std::atomic<size_t>& own_page_bytes() {
    static std::atomic<size_t> bytes{0};
    return bytes;
}

template <typename T>
struct OwnPagesAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = OwnPagesAllocator<U>;
    };
    OwnPagesAllocator() = default;
    template <typename U>
    OwnPagesAllocator(const OwnPagesAllocator<U>&) noexcept {}

    static constexpr size_t OWN_PAGES_FROM = 64 * 1024;  // bytes

    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        const size_t bytes = n * sizeof(T);
        if (bytes < OWN_PAGES_FROM) return std::allocator<T>::allocate(n);
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw AllocationFailed(bytes);
        own_page_bytes() += bytes;
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n * sizeof(T) < OWN_PAGES_FROM) return std::allocator<T>::deallocate(p, n);
        munmap(p, n * sizeof(T));
        own_page_bytes() -= n * sizeof(T);
    }
};

// Vectors of these compare with plain vectors of the same elements.
template <typename T>
bool operator==(const std::vector<T, OwnPagesAllocator<T>>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <typename T>
bool operator==(const std::vector<T>& a, const std::vector<T, OwnPagesAllocator<T>>& b) {
    return b == a;
}

using PixelBytes = std::vector<uint8_t, OwnPagesAllocator<uint8_t>>;

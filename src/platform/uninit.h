// An allocator whose vectors leave new elements uninitialised: for buffers that a decoder
// fills completely, so their pages are written once, by the decoder, and never zeroed first.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

template <typename T>
struct UninitAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UninitAllocator<U>;
    };
    UninitAllocator() = default;
    template <typename U>
    UninitAllocator(const UninitAllocator<U>&) noexcept {}
    // Value-initialisation (resize) leaves the element as it is; anything else constructs.
    template <typename U>
    void construct(U* p) noexcept {}
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// Vectors of these compare with plain vectors of the same elements.
template <typename T>
bool operator==(const std::vector<T, UninitAllocator<T>>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}
template <typename T>
bool operator==(const std::vector<T>& a, const std::vector<T, UninitAllocator<T>>& b) {
    return b == a;
}

using PixelBytes = std::vector<uint8_t, UninitAllocator<uint8_t>>;

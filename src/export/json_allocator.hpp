// The allocator RapidJSON's buffer and writer stack use: its own returns
// NULL when memory runs out, and RapidJSON writes through that pointer; this
// one throws std::bad_alloc, which the run reports as "out of memory".
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace ppi {

// RapidJSON's Allocator concept: Malloc, Realloc, a static Free, kNeedFree.
// Stateless, so every instance is interchangeable. A size of 0 gives NULL,
// as RapidJSON expects; any other size gives memory or an exception.
class ThrowingJsonAllocator {
public:
    static constexpr bool kNeedFree = true;

    void* Malloc(std::size_t size) {
        if (size == 0) return nullptr;
        void* memory = std::malloc(size);
        if (memory == nullptr) throw std::bad_alloc();
        return memory;
    }
    // On failure the former block stays the caller's, unchanged.
    void* Realloc(void* original, std::size_t /*original_size*/, std::size_t new_size) {
        if (new_size == 0) {
            std::free(original);
            return nullptr;
        }
        void* memory = std::realloc(original, new_size);
        if (memory == nullptr) throw std::bad_alloc();
        return memory;
    }
    static void Free(void* memory) noexcept { std::free(memory); }

    bool operator==(const ThrowingJsonAllocator&) const noexcept { return true; }
    bool operator!=(const ThrowingJsonAllocator&) const noexcept { return false; }
};

}  // namespace ppi

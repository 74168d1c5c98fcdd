#pragma once
#include <cstddef>
#include <new>

namespace eng {

/// Freed small blocks kept for the next block of the same size class, so what a frame makes and
/// frees again (a routine's frame, the copy of a template with its handles and components)
/// needs no heap once the first of its size has been freed.
///
/// One cache per thread, without a lock: blocks are plain heap blocks, so one freed on another
/// thread, or after the scene and engine that made it are gone (a handle in a static field, a
/// component a worker's continuation keeps), goes to that thread's cache or back to the heap.
/// Each class keeps a bounded number of bytes; the rest go back to the heap.
class BlockCache {
public:
    /// A block of at least `bytes`, aligned as `::operator new` aligns.
    static void* take(std::size_t bytes);
    /// Gives back a block that `take` returned for the same `bytes`.
    static void give(void* block, std::size_t bytes) noexcept;
    /// Blocks this thread keeps for the size class of `bytes`.
    static std::size_t kept(std::size_t bytes);

    /// While one lives, blocks come from the heap and the kept ones stay kept: a scene being
    /// built (hundreds of objects that live as long as the scene) leaves them to what play
    /// makes and frees again, from the first pickup of the level on. When the last one ends,
    /// each size class it took blocks of keeps at least as many (within its bound), so even
    /// the first level of a process finds blocks for its copies in play.
    class HeapOnly {
    public:
        HeapOnly();
        ~HeapOnly();
        HeapOnly(const HeapOnly&) = delete;
        HeapOnly& operator=(const HeapOnly&) = delete;
    };
};

/// A standard allocator over the block cache (for `std::allocate_shared`, containers).
template <class T>
struct CachedAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the cache aligns as operator new");
    using value_type = T;

    CachedAllocator() = default;
    template <class U>
    CachedAllocator(const CachedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return static_cast<T*>(BlockCache::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockCache::give(p, n * sizeof(T)); }

    template <class U>
    bool operator==(const CachedAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace eng

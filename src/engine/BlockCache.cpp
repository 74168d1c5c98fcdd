#include "BlockCache.h"

#include <algorithm>
#include <array>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR_BLOCKS_POISONED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TR_BLOCKS_POISONED 1
#endif
#ifdef TR_BLOCKS_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

namespace {

constexpr std::size_t kGrain = 16;     // blocks are kept in classes of this many bytes
constexpr std::size_t kClasses = 256;  // up to 4 KiB; larger blocks go to the heap each time
// Bytes kept per class at most: the blocks a scene frees as it goes fill each class once, so
// the cache does not grow from one load to the next, and play finds blocks of its sizes.
constexpr std::size_t kKeptBytes = 16 * 1024;

// Freed blocks of each class, linked through their first bytes.
struct FreeBlocks {
    std::array<void*, kClasses> heads{};
    std::array<std::size_t, kClasses> counts{};
    std::array<std::size_t, kClasses> built{};  // blocks of each class taken while building
    bool closed = false;                        // the thread is ending: blocks freed later go straight back
    int heapOnly = 0;                           // HeapOnly scopes open on this thread
    ~FreeBlocks() {
        closed = true;
        for (void*& head : heads)
            while (head) {
                void* next = next_of(head);
                ::operator delete(head);
                head = next;
            }
    }
    // The block after `block` in its list. Under the address sanitizer a kept block stays
    // poisoned past its link, so a use after it was freed is still reported; the link itself
    // stays readable, since the leak checker follows no pointer kept in poisoned memory and
    // would call every block but the first of a live thread's list lost.
    static void* next_of(void* block) { return *static_cast<void**>(block); }
    static void keep(void* block, std::size_t bytes, void* next) {
        *static_cast<void**>(block) = next;
#ifdef TR_BLOCKS_POISONED
        ASAN_POISON_MEMORY_REGION(static_cast<char*>(block) + sizeof(void*), bytes - sizeof(void*));
#else
        (void)bytes;
#endif
    }
};

thread_local FreeBlocks freeBlocks;

// A block of no bytes still holds the link of its list.
std::size_t classOf(std::size_t size) { return size == 0 ? 1 : (size + kGrain - 1) / kGrain; }

}  // namespace

void* BlockCache::take(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses || freeBlocks.closed) return ::operator new(size);
    const std::size_t bytes = c * kGrain;
    void*& head = freeBlocks.heads[c];
    if (freeBlocks.heapOnly > 0) {
        ++freeBlocks.built[c];
        return ::operator new(bytes);
    }
    if (!head) return ::operator new(bytes);
    void* block = head;
    head = FreeBlocks::next_of(block);
    --freeBlocks.counts[c];
#ifdef TR_BLOCKS_POISONED
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#endif
    return block;
}

void BlockCache::give(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = classOf(size);
    if (c >= kClasses || freeBlocks.closed || (freeBlocks.counts[c] + 1) * c * kGrain > kKeptBytes) {
        ::operator delete(block);
        return;
    }
    void*& head = freeBlocks.heads[c];
    FreeBlocks::keep(block, c * kGrain, head);
    head = block;
    ++freeBlocks.counts[c];
}

std::size_t BlockCache::kept(std::size_t size) {
    const std::size_t c = classOf(size);
    return c < kClasses ? freeBlocks.counts[c] : 0;
}

BlockCache::HeapOnly::HeapOnly() { ++freeBlocks.heapOnly; }

// Play copies templates of the scene's own kinds, so the blocks a build took tell the sizes
// play will ask for.
BlockCache::HeapOnly::~HeapOnly() {
    if (--freeBlocks.heapOnly > 0 || freeBlocks.closed) return;
    for (std::size_t c = 1; c < kClasses; ++c) {
        const std::size_t bytes = c * kGrain;
        const std::size_t wanted = std::min(freeBlocks.built[c], kKeptBytes / bytes);
        freeBlocks.built[c] = 0;
        while (freeBlocks.counts[c] < wanted) give(::operator new(bytes), bytes);
    }
}

}  // namespace eng

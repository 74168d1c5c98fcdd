#include "Routine.h"

#include <array>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TR_FRAMES_POISONED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TR_FRAMES_POISONED 1
#endif
#ifdef TR_FRAMES_POISONED
#include <sanitizer/asan_interface.h>
#endif

namespace eng {

namespace {

constexpr std::size_t kGrain = 64;    // frames are kept in classes of this many bytes
constexpr std::size_t kClasses = 64;  // up to 4 KiB; larger frames go to the heap each time

// Freed frames of each class, linked through their first bytes. One list per thread: frames
// are made and freed by the scene's thread, and no lock is needed.
struct FreeFrames {
    std::array<void*, kClasses> heads{};
    bool closed = false;  // the thread is ending: frames freed later go straight back
    ~FreeFrames() {
        closed = true;
        for (void*& head : heads)
            while (head) {
                void* next = take(head);
                ::operator delete(head);
                head = next;
            }
    }
    // The frame after `frame` in its list; under the address sanitizer a kept frame stays
    // poisoned, so a routine used after its end is still reported.
    static void* take(void* frame) {
#ifdef TR_FRAMES_POISONED
        ASAN_UNPOISON_MEMORY_REGION(frame, sizeof(void*));
#endif
        return *static_cast<void**>(frame);
    }
    static void keep(void* frame, std::size_t bytes, void* next) {
        *static_cast<void**>(frame) = next;
#ifdef TR_FRAMES_POISONED
        ASAN_POISON_MEMORY_REGION(frame, bytes);
#else
        (void)bytes;
#endif
    }
};

thread_local FreeFrames freeFrames;

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = classOf(size);
    if (c >= kClasses || freeFrames.closed) return ::operator new(size);
    const std::size_t bytes = c * kGrain;
    void*& head = freeFrames.heads[c];
    if (!head) return ::operator new(bytes);
    void* frame = head;
    head = FreeFrames::take(frame);
#ifdef TR_FRAMES_POISONED
    ASAN_UNPOISON_MEMORY_REGION(frame, bytes);
#endif
    return frame;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = classOf(size);
    if (c >= kClasses || freeFrames.closed) {
        ::operator delete(frame);
        return;
    }
    void*& head = freeFrames.heads[c];
    FreeFrames::keep(frame, c * kGrain, head);
    head = frame;
}

}  // namespace eng

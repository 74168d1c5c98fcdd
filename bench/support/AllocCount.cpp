// Replaces the global operator new and delete with counting versions over malloc and free.
#include "support/AllocCount.h"

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {
// Relaxed order is enough for these counters: each update is atomic, and no other data is
// published through them.
std::atomic<std::uint64_t> count{0};
std::atomic<int> traceLeft{0};
thread_local bool tracing = false;  // the trace itself may allocate

// Called from both allocate functions, so with tracing off it must cost no more than the first
// test. Setting `tracing` before backtrace keeps an allocation made inside it from starting
// another trace without end. The test is `<= 0` because several threads can pass it together and
// take the count below zero.
void trace() {
    if (traceLeft.load(std::memory_order_relaxed) <= 0 || tracing) return;
    tracing = true;
    traceLeft.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    int n = backtrace(frames, 24);
    // Writes straight to the descriptor; backtrace_symbols would build its result on the heap.
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    static const char rule[] = "----\n";
    [[maybe_unused]] auto written = write(STDERR_FILENO, rule, sizeof rule - 1);
    tracing = false;
}

void* allocate(std::size_t size) {
    count.fetch_add(1, std::memory_order_relaxed);
    trace();
    // operator new must give a non-null pointer even for size 0, while malloc(0) may return null
    // and look like a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    count.fetch_add(1, std::memory_order_relaxed);
    trace();
    auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment for aligned_alloc: 20 bytes at alignment 16 give 35
    // / 16 * 16 = 32.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
}  // namespace

std::uint64_t bench::allocations() { return count.load(std::memory_order_relaxed); }

// Returns how many traces were still outstanding; 0 turns tracing off.
int bench::traceAllocations(int n) { return traceLeft.exchange(n, std::memory_order_relaxed); }

int bench::tracedAllocationsWanted() {
    const char* text = std::getenv("TR_BENCH_TRACE_ALLOCS");
    return text ? std::atoi(text) : 0;
}

bool bench::countingWorks() {
    std::uint64_t before = allocations();
    auto* probe = new std::vector<int>(16);
    // Without this the compiler may drop the new and delete pair, and the count would not move.
    benchmark::DoNotOptimize(probe);
    delete probe;
    return allocations() > before;
}

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }

// malloc and aligned_alloc memory both go back through free, so every form ignores size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
